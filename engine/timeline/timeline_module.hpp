#pragma once
// The timeline module: cut-scenes as data (timeline_asset.hpp) played by TimelinePlayer.

namespace engine {
class World;
}

namespace engine::timeline {

// Registers TimelinePlayer.
void RegisterTypes();
// The world's timeline system.
void Attach(World& world);

}  // namespace engine::timeline
