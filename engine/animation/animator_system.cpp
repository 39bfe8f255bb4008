/*
 * Runs UpdateAll from an after-update hook that lasts from constructor to destructor, advancing
 * the animators that are alive, active and enabled. Removal during a pass only nulls the slot, so
 * the indices of the others hold until the nulls are erased at its end.
 */
#include "engine/animation/animator_system.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/time/time.hpp"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world)
    : world_(world),
      hook_(world.AddHook(FramePhase::AfterUpdate, [this] { UpdateAll(Time::DeltaTime()); })) {}

AnimatorSystem::~AnimatorSystem() {
    world_.RemoveHook(hook_);
}

void AnimatorSystem::Add(Animator& animator) {
    animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (updating_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

void AnimatorSystem::UpdateAll(float deltaTime) {
    updating_ = true;
    // Animators created by an event during the update start with the next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index, since an Add during Advance may reallocate the vector and invalidate
        // iterators.
        Animator* animator = animators_[i];
        if (animator && animator->IsAlive() && animator->IsActiveAndEnabled()) animator->Advance(deltaTime);
    }
    updating_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace engine
