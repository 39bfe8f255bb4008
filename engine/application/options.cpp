/*
 * Turns the argument list into an AppOptions in one pass from left to right, then checks the
 * combinations that depend on several options. Numbers go through ParseNumber and a range test of
 * their own, while names and paths are stored as given. The first problem ends the parse with a
 * message in `error` and no options. UsageText is separate, hand-written text, so a new option has
 * to be added in both places.
 */
#include "engine/application/options.hpp"

#include <cstdlib>

namespace engine {
namespace {

// Succeeds only when strtod consumes the whole text: "12" and "1e3" pass, while "12x" fails on the
// leftover character and "" fails because nothing was read. `out` is written even on failure, so
// callers must test the result first.
bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

}  // namespace

// An option given twice keeps its last value, since each match simply overwrites the field.
// `error` is only written on failure and is not cleared on success.
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Captures `i` by reference, so taking a value also moves the loop past it and it is not
        // read as an option. Whatever comes next is taken, even if it starts with dashes: "--scene
        // --headless" asks for a scene named "--headless".
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        double number = 0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return std::nullopt;
            // The cast drops the fraction, so 2.5 differs from 2 and is refused, while "1e3" is
            // accepted as 1000. Zero is allowed. Negative numbers are refused, which leaves the
            // default of -1, run until quit, out of reach of this option.
            if (!ParseNumber(v, number) || number < 0 || number != static_cast<long>(number)) {
                error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
            o.frames = static_cast<long>(number);
        } else if (arg == "--frame-time") {
            const char* v = value("--frame-time");
            if (!v) return std::nullopt;
            // Zero is excluded and 1 is included, so a frame can never stand still or cover more
            // than a second.
            if (!ParseNumber(v, number) || number <= 0 || number > 1) {
                error = "--frame-time needs seconds between 0 and 1";
                return std::nullopt;
            }
            o.frameTime = number;
        } else if (arg == "--seed" || arg == "--random-input") {
            const char* v = value(arg.c_str());
            if (!v) return std::nullopt;
            // The range tests must stay ahead of the cast: converting a double that does not fit
            // into uint32_t is undefined, and the short-circuit keeps such values from reaching
            // it. 4294967295 is the largest value that fits, and a fraction such as 1.5 fails the
            // last comparison.
            if (!ParseNumber(v, number) || number < 0 || number > 4294967295.0 ||
                number != static_cast<uint32_t>(number)) {
                error = arg + " needs a whole number";
                return std::nullopt;
            }
            (arg == "--seed" ? o.seed : o.randomInput) = static_cast<uint32_t>(number);
        } else if (arg == "--data-dir" || arg == "--log" || arg == "--script" || arg == "--content" ||
                   arg == "--scene" || arg == "--start-level" || arg == "--check-scene" ||
                   arg == "--gallery" || arg == "--write-tiled-project") {
            // These options share one branch because their values need no parsing. Exactly one of
            // the tests below matches. An empty value leaves its field empty, which the checks
            // after the loop treat as if the option had not been given.
            const char* v = value(arg.c_str());
            if (!v) return std::nullopt;
            if (arg == "--data-dir") o.dataDir = v;
            if (arg == "--log") o.logFile = v;
            if (arg == "--script") o.script = v;
            if (arg == "--content") o.contentRoot = v;
            if (arg == "--scene") o.scene = v;
            if (arg == "--start-level") o.startLevel = v;
            if (arg == "--check-scene") o.checkScene = v;
            if (arg == "--gallery") o.galleryDir = v;
            if (arg == "--write-tiled-project") o.tiledProject = v;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the options on the command line does not matter.
    if (!o.startLevel.empty() && (!o.scene.empty() || !o.checkScene.empty() || !o.galleryDir.empty())) {
        // The level is entered from the game's own boot, which the other first scenes do not have.
        error =
            "--start-level goes with a plain run of the game, not with --scene, --check-scene or --gallery";
        return std::nullopt;
    }
    // Both tools run without a window even when --headless was not given; AttachModules reads this
    // flag to decide whether to open one.
    if (!o.checkScene.empty() || !o.galleryDir.empty()) o.headless = true;
    return o;
}

// Only the program name is filled in at run time. The defaults are spelled out in the text, so the
// 1/120 here has to follow AppOptions::frameTime if that changes.
std::string UsageText(const std::string& programName) {
    return "Usage: " + programName +
           " [options]\n"
           "  --headless          run without a window and without sound, at a fixed frame time\n"
           "  --frames N          quit after N frames\n"
           "  --frame-time S      seconds per headless frame (default 1/120)\n"
           "  --data-dir DIR      the persistent data folder (saves, bindings, screenshots); a headless\n"
           "                      run without it uses a fresh temporary folder, removed at exit\n"
           "  --log FILE          also write every log line to FILE\n"
           "  --verbose           a windowed run shows info lines on the terminal too (it shows only\n"
           "                      warnings and errors; every line goes to embers.log in the data folder)\n"
           "  --script FILE       scripted input: lines \"FRAME COMMAND ARGS\"; the commands:\n"
           "                        move X Y, jump, use, dash the actions (move holds until the next move)\n"
           "                        key NAME [down|up]        an SDL key (Escape, Return, Space, Down, F11)\n"
           "                        button NAME [down|up]     an SDL gamepad button (a, b, start, dpdown)\n"
           "                        touch X Y                 a finger's tap at frame pixel X Y (1280x720)\n"
           "                        click NAME, slider NAME V the shown widget of that name, by pointer\n"
           "                        screenshot PATH, quit\n"
           "  --content DIR       the content root (default: the built-in one)\n"
           "  --scene NAME        start with this scene instead of the project's first scene (for\n"
           "                      fixture scenes)\n"
           "  --start-level NAME  boot as the game does, then enter the level NAME as \"continue\"\n"
           "                      would (status 1 when the game has no such level)\n"
           "  --seed N            seed the random numbers\n"
           "  --random-input SEED play with random input seeded so, entering every level in turn, and\n"
           "                      log the resident memory every 1000 frames (soak runs)\n"
           "  --check-scene NAME  load a scene headless, report every problem, exit 1 if there is any\n"
           "  --gallery DIR       write a screenshot of every shipped scene into DIR\n"
           "  --write-tiled-project FILE\n"
           "                      write the Tiled project of the registered component types and quit\n"
           "  --help, --version\n";
}

}  // namespace engine
