#pragma once
// The look of a pulley platform: its "rope" child is hung `height` above where it meets the platform at
// the start, and its "wheel" child is kept at the rope's top, which stays put while the platform moves.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace embers {

class PulleyWheel : public engine::Behaviour {
public:
    float height = 3.0f;

    static void Reflect(engine::TypeBuilder<PulleyWheel>& t);

protected:
    // Once the level is built, before any platform starts: hangs the rope and the wheel.
    void Awake() override;
    // Every frame after the platforms moved: the wheel follows the rope's top.
    void LateUpdate() override;

private:
    engine::Ref<engine::SceneObject> rope_;
    engine::Ref<engine::SceneObject> wheel_;
};

}  // namespace embers
