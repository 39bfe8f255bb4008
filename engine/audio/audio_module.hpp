#pragma once
// How the application wires sound in.

namespace engine {
class World;
}

namespace engine::audio {

// Registers AudioSource (once per process).
void RegisterTypes();
// Opens the output for a run (silent when headless) and readies the world's audio sync.
void Attach(World& world, bool headless);
// Silences the world's sources and closes the output.
void Detach(World& world);

}  // namespace engine::audio
