/*
 * Registers Animator under "Engine.Animation" and readies a world's AnimatorSystem simply by
 * asking for that service and dropping the result.
 */
#include "engine/animation/animation_module.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_system.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine::animation {

void RegisterTypes() {
    TypeRegistry::Instance().Module("Engine.Animation").Register<Animator>("Animator");
}

void Attach(World& world) {
    world.Service<AnimatorSystem>();
}

}  // namespace engine::animation
