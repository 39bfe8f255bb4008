#pragma once
// A room the cave's own light does not reach: while the player is inside its trigger area the scene's
// global lights fade to `ambientFactor` of their strength, so that only the player's light and the
// room's own lamps show it; leaving fades them back. One dark zone at a time may dim a scene.

#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {
class GlobalLight2D;
}

namespace embers {

class DarkZone : public engine::Behaviour {
public:
    // Share of the global light left inside the zone: 0 is pitch dark.
    float ambientFactor = 0.0f;
    // Seconds of game time a fade in or out takes.
    float fadeTime = 0.6f;

    // The share of the global light now shown, 1 outside once the fade is over.
    float Level() const { return level_; }
    bool PlayerInside() const { return inside_; }

    static void Reflect(engine::TypeBuilder<DarkZone>& t);

protected:
    // Before the first frame: notes each global light of the scene at its full strength.
    void Start() override;
    // Every frame: moves the lights a step towards the share the player's place asks for.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    struct Dimmed {
        engine::Ref<engine::GlobalLight2D> light;
        float full = 1;
    };
    std::vector<Dimmed> lights_;
    float level_ = 1;
    bool inside_ = false;
};

}  // namespace embers
