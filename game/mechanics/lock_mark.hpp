#pragma once
// Shows a lockable platform's "lock" child while the platform is locked.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"

namespace engine {
class SpriteRenderer;
}

namespace embers {

class LockablePlatform;

class LockMark : public engine::Behaviour {
protected:
    void Start() override;
    // Every frame after the triggers ran.
    void LateUpdate() override;

private:
    engine::Ref<LockablePlatform> platform_;
    engine::Ref<engine::SpriteRenderer> mark_;
};

}  // namespace embers
