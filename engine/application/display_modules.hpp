#pragma once
// How drawing and the user interface plug into a run: the window (when the run has one), the renderer
// and UI system of each world, and the window's events for the UI.

#include "engine/application/application.hpp"

namespace engine {
class World;
class WindowFrontEnd;
}  // namespace engine

namespace engine::platform {

// The window of a windowed run, opened on first use; nullptr in headless runs or without a display.
WindowFrontEnd* Window();
// Once per process: the render and UI component types and their script commands.
void InstallDisplay();
// The script commands: "screenshot PATH", "click NAME", "slider NAME VALUE", and for a window
// "windowshot PATH", "window-click X Y", "window-touch X Y" (window points) and "window-size W H".
void RegisterDisplayCommands();
void AttachDisplay(World& world, const AppOptions& options);
void DetachDisplay(World& world);

}  // namespace engine::platform
