#pragma once
// The game executable's entry: command line, content root, data folder, log file, the frame loop (a
// window, or headless with a fixed frame time and no sound device), scripted input and quitting.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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
};

struct AppOptions {
    bool headless = false;
    long frames = -1;  // quit after this many frames; -1 runs until quit
    double frameTime = 1.0 / 120.0;
    std::filesystem::path dataDir;
    std::filesystem::path logFile;
    std::filesystem::path script;
    std::filesystem::path contentRoot;
    std::string scene;       // first scene instead of the project's
    std::string startLevel;  // the level the game enters once it has booted
    std::optional<uint32_t> seed;
    std::string checkScene;
    std::filesystem::path galleryDir;
    std::filesystem::path tiledProject;  // write the Tiled project file there and quit
    bool help = false;
    bool version = false;
};

// Parses the command line; nothing (with the reason in `error`) when it is malformed.
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error);
std::string UsageText(const GameDefinition& game);

int RunApplication(int argc, const char* const* argv, const GameDefinition& game);

// Asks the application to quit at the end of the current frame.
void QuitApplication();

namespace application {
// The options of the current run, for the tools that start worlds of their own (gallery, level check).
const AppOptions& CurrentOptions();
}  // namespace application

}  // namespace engine
