#pragma once
// How the input module plugs into a run (called from engine/application/modules.cpp).

union SDL_Event;

namespace engine {
class World;
}

namespace engine::input {

// Once per process: the component types (PlayerInput, the touch controls) and the script commands.
void InstallInputModule();
// Per world: the keyboard and gamepads, which hear the events handed over while the world is attached.
// A windowed run reads the bindings file (writing the defaults when there is none) and opens the pads
// plugged in; a headless run uses the default bindings and hears only the events its script makes, so
// neither the player's files nor a device left plugged in can change its frames.
void AttachInputModule(World& world, bool windowed);
void DetachInputModule(World& world);
// One event for the world's keyboard and gamepads (the application hands each one over); it also tells
// which device the player used last. Ignored unless the world is attached.
void HandleDeviceEvent(World& world, const SDL_Event& event);

}  // namespace engine::input
