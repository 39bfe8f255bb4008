#pragma once
// How the application wires the user interface in (called from engine/application/modules.cpp).

union SDL_Event;

namespace engine {
class RenderDevice;
class World;
}  // namespace engine

namespace engine::ui {

// Once per process: the widget types.
void RegisterTypes();
// Once per process: the script commands "click NAME" and "slider NAME VALUE" (engine/ui/ui_script.cpp).
void RegisterScriptCommands();
// Per world: the UI system.
void Attach(World& world);
// One window event: mouse and touch become pointer input (positions mapped through the device's
// letterbox); arrows, WASD, Enter, Space, Escape and the gamepad's d-pad, south, east and start buttons
// act on the view that has the keys (engine/ui/navigation_view.hpp).
void HandleEvent(World& world, const SDL_Event& event, const RenderDevice& device);

}  // namespace engine::ui
