#pragma once
// How the application wires animation in.

namespace engine {
class World;
}

namespace engine::animation {

// Registers Animator (once per process).
void RegisterTypes();
// Readies the world's animation system.
void Attach(World& world);

}  // namespace engine::animation
