#pragma once
// The look of a level exit, so that a player sees where the way on is: a lit portal, or, while the exit
// still wants items the backpack lacks, a barred gate with the icons of the missing items above it.
// Put on the exit beside its SwitchScene; the doorway is the child "Doorway" (a sprite) and the glow the
// child "ExitGlow" (a light). An exit with art of its own (a door) has neither and gets only the icons.
// It follows every pick-up.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
class Light2D;
class SpriteRenderer;
}  // namespace engine

namespace embers {

class SwitchScene;

class ExitDoorway : public engine::Behaviour {
public:
    std::string openSprite = "Sprites/Level/exit_open";
    std::string sealedSprite = "Sprites/Level/exit_sealed";

    bool Sealed() const { return _sealed; }

    static void Reflect(engine::TypeBuilder<ExitDoorway>& t) {
        t.Field("openSprite", &ExitDoorway::openSprite).Field("sealedSprite", &ExitDoorway::sealedSprite);
    }

protected:
    // Before the first frame: finds its parts, puts up the wanted items' icons and shows the state.
    void Start() override;

private:
    void Refresh();

    engine::Ref<SwitchScene> _exit;
    engine::Ref<engine::SpriteRenderer> _doorway;
    engine::Ref<engine::Light2D> _glow;
    // Each wanted item and its icon above the door.
    std::vector<std::pair<std::string, engine::Ref<engine::SpriteRenderer>>> _icons;
    bool _sealed = true;
};

// The sprite of the pick-up called `itemName` among the item templates ("Prefabs/Items"), or empty.
std::string ItemIconPath(const std::string& itemName);

}  // namespace embers
