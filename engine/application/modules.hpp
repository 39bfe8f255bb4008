#pragma once
// Where the application wires the engine modules in: the front end (window or headless), and what each
// module adds to a run (script commands, services). Each module adds its line to modules.cpp.

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/application/application.hpp"

namespace engine {

class World;

// What a platform front end provides to the frame loop: the window and its events, or nothing.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Handles pending window and input events; false once the user closed the window.
    virtual bool PumpEvents() = 0;
    // Shows the frame that the draw phase produced.
    virtual void Present() = 0;
    // Sleeps so that frames start at the target rate (0: no wait beyond vsync).
    virtual void WaitForNextFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) = 0;
};

namespace platform {

// Once per process, after the game registered its types: engine component types, importers.
void InstallModules(const AppOptions& options);
// For each world the application runs.
void AttachModules(World& world, const AppOptions& options);
void DetachModules(World& world);
FrontEnd& GetFrontEnd();

// `--check-scene NAME`: loads the scene headless and runs two frames; reports every problem; returns the
// process status (1 if there was any problem).
int CheckScene(const std::string& sceneName);
// `--write-tiled-project FILE`: the Tiled project of the registered types; returns the process status.
int WriteTiledProject(const std::filesystem::path& projectFile);
// `--gallery DIR`: one screenshot per shipped scene.
int WriteGallery(World& world, const std::filesystem::path& folder);

}  // namespace platform
}  // namespace engine
