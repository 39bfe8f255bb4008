/*
 * Makes the player type known to the registry under "Engine.Timeline" and asks a world for its
 * timeline system.
 */
#include "engine/timeline/timeline_module.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/timeline/timeline_player.hpp"
#include "engine/timeline/timeline_system.hpp"

namespace engine::timeline {

void RegisterTypes() {
    TypeRegistry::Instance().Module("Engine.Timeline").Register<TimelinePlayer>("TimelinePlayer");
}

void Attach(World& world) {
    world.Service<TimelineSystem>();
}

}  // namespace engine::timeline
