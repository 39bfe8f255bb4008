/*
 * Passes routine calls on to the world of the owning object, so the behaviour must have an owner.
 */
#include "engine/scene/behaviour.hpp"

#include "engine/scene/world.hpp"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::StartRoutine(Routine routine) {
    Owner().GetWorld().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    Owner().GetWorld().StopRoutines(*this);
}

}  // namespace engine
