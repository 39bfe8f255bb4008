#pragma once
// How drawing, the user interface and the window plug into a run: the window (when the run has one), the
// renderer and UI system of each world, and the window's events for the world's input devices and UI.

#include "engine/application/application.hpp"

namespace engine {
class World;
}  // namespace engine

namespace engine::application {

// Once per process: the render and UI component types and their script commands, and the window's.
void InstallDisplay();
void AttachDisplay(World& world, const AppOptions& options);
void DetachDisplay(World& world);

}  // namespace engine::application
