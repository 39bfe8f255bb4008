#pragma once
// The game executable's entry: command line, content root, data folder, log file, the frame loop (a
// window, or headless with a fixed frame time and no sound device), scripted input and quitting.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/application/options.hpp"

namespace engine {

class World;

struct GameDefinition {
    std::string name;
    std::string version;
    std::filesystem::path defaultContentRoot;
    // Registers the game's component types (called once, before the first scene loads).
    std::function<void()> registerTypes;
    // `--start-level NAME`: hands the level to the game, which boots as always and then enters it;
    // false when the game has no level of that name (the run then ends with status 1).
    std::function<bool(const std::string& level)> startLevel;
    // The level check's part of the game: loads, through the engine's resources so that every fault is
    // reported, what the game itself loads later while the scene plays (its panels and what they show,
    // its records). Called once the scene is built and has run two frames.
    std::function<void(World& world, const std::string& scene)> checkScene;
};

int RunApplication(int argc, const char* const* argv, const GameDefinition& game);

// Asks the application to quit at the end of the current frame.
void QuitApplication();

namespace application {
// The options of the current run, for the tools that start worlds of their own (gallery, level check).
const AppOptions& CurrentOptions();
}  // namespace application

}  // namespace engine
