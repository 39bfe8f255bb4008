#pragma once
// A tip zone: while the player is inside its trigger area, the HUD's tips box shows its text.

#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace embers {

class DisplayTips : public engine::Behaviour {
public:
    std::string displaytext;
    static void Reflect(engine::TypeBuilder<DisplayTips>& t);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // The HUD remembered on entering, by its view: the HUD can be destroyed while the player stands in
    // the zone (a scene change), and its view then reads as absent.
    engine::Ref<engine::SceneObject> mainPanel;
};

}  // namespace embers
