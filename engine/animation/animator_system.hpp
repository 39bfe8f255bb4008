#pragma once
// Per world: every animator, updated once per frame in the after-update phase with the frame's game
// time, in the order the animators were created.

#include <vector>

#include "engine/scene/world.hpp"

namespace engine {

class Animator;

class AnimatorSystem : public WorldService {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void UpdateAll(float deltaTime);

private:
    World& world_;
    int hook_;
    std::vector<Animator*> animators_;  // removed ones are nulled while an update runs
    bool updating_ = false;
};

}  // namespace engine
