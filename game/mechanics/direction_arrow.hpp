#pragma once
// Turns a turning platform's "arrow" child (drawn pointing right) to the platform's direction.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"

namespace engine {
class SpriteRenderer;
}

namespace embers {

class NonTimelyMobilePlatform;

class DirectionArrow : public engine::Behaviour {
protected:
    void Start() override;
    // Every frame after the triggers ran.
    void LateUpdate() override;

private:
    engine::Ref<NonTimelyMobilePlatform> platform_;
    engine::Ref<engine::SceneObject> arrow_;
    int shown_ = -1;
};

}  // namespace embers
