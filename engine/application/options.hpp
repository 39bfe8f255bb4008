#pragma once
// The command line of the game executable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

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
    std::optional<uint32_t> randomInput;  // play with random input seeded so (random_input.hpp)
    std::string checkScene;
    std::filesystem::path galleryDir;
    std::filesystem::path tiledProject;  // write the Tiled project file there and quit
    bool help = false;
    bool version = false;
    bool verbose = false;  // info lines on the terminal of a windowed run
};

// Parses the command line; nothing (with the reason in `error`) when it is malformed.
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error);
// The text of --help, for the program of that name.
std::string UsageText(const std::string& programName);

}  // namespace engine
