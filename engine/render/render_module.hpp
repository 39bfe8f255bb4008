#pragma once
// How the application wires rendering in (called from engine/application/modules.cpp).

#include <filesystem>

namespace engine {
class World;
}

namespace engine::render {

// Once per process: the component types.
void RegisterTypes();
// Once per process: the script command "screenshot PATH".
void RegisterScriptCommands();
// Per world: the renderer, drawing every frame when there is a window to show it.
void Attach(World& world, bool windowed);
// The next unused "screenshots/screenshot-NNNN.png" in the data folder (for the screenshot key).
std::filesystem::path NextScreenshotFile();

}  // namespace engine::render
