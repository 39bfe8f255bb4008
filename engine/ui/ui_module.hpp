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
// letterbox), arrows, Enter, Space, Escape and the gamepad's d-pad, south and east buttons move and
// use the focus.
void HandleEvent(World& world, const SDL_Event& event, const RenderDevice& device);

}  // namespace engine::ui
