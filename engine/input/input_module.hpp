#pragma once
// How the input module plugs into a run (called from engine/application/modules.cpp).

union SDL_Event;

namespace engine {
class World;
}

namespace engine::input {

// Once per process: the component types (PlayerInput, the touch controls) and the script commands.
void InstallInputModule();
// Per world: reads the bindings file (writing the defaults when there is none). A windowed run also
// listens to the keyboard and gamepads; a headless run takes its input from the script only, so a
// device left plugged in cannot change its frames.
void AttachInputModule(World& world, bool windowed);
void DetachInputModule(World& world);
// One window event for the world's keyboard and gamepads (the application hands each one over); ignored
// unless the world is attached to a windowed run.
void HandleDeviceEvent(World& world, const SDL_Event& event);

}  // namespace engine::input
