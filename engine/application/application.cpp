#include "engine/application/application.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/application/modules.hpp"
#include "engine/application/project_settings.hpp"
#include "engine/application/tools.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/front_end.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/tilemap/tiled_project.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

AppOptions g_options;

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

void RunScriptLines(const std::vector<ScriptLine>& lines, size_t& next, long frame) {
    while (next < lines.size() && lines[next].frame <= frame) {
        if (lines[next].frame == frame) ScriptCommands::Instance().Run(lines[next]);
        ++next;
    }
}

// The process status: 1 when the first scene could not be loaded (nothing would run), else 0.
int RunFrames(World& world, const AppOptions& options, const std::vector<ScriptLine>& script,
              const AsyncOperation& firstScene) {
    FrontEnd& frontEnd = application::GetFrontEnd();
    size_t nextLine = 0;
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!frontEnd.PumpEvents()) break;
        RunScriptLines(script, nextLine, frame);
        float delta = static_cast<float>(options.frameTime);
        if (!options.headless) {
            auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
            // A stall (window dragged, debugger) must not turn into one huge step.
            if (delta > 0.1f) delta = 0.1f;
            if (frame == 0) delta = static_cast<float>(options.frameTime);
        }
        world.Step(delta);
        if (firstScene.Failed()) {
            log::Error("platform: nothing to run without the first scene");
            return 1;
        }
        frontEnd.Present();
        if (world.QuitRequested()) break;
        if (!options.headless) frontEnd.WaitForNextFrame(Time::TargetFrameRate(), last);
    }
    return 0;
}

// Headless runs are tests, tools and recordings: without --data-dir they get a fresh folder of their
// own, removed at exit, so that they never touch the player's saves.
std::unique_ptr<storage::TemporaryFolder> ChooseDataFolder(const AppOptions& options) {
    if (!options.dataDir.empty()) {
        storage::SetDataFolder(options.dataDir);
        return nullptr;
    }
    if (!options.headless) return nullptr;
    auto folder = std::make_unique<storage::TemporaryFolder>("embers-");
    if (!folder->Path().empty()) storage::SetDataFolder(folder->Path());
    return folder;
}

// --content, else $EMBERS_CONTENT_DIR, else the built-in root; nothing (logged) when it is not a folder.
std::optional<std::filesystem::path> ChooseContentRoot(const AppOptions& options,
                                                       const GameDefinition& game) {
    std::filesystem::path content = options.contentRoot;
    if (content.empty()) {
        if (const char* env = std::getenv("EMBERS_CONTENT_DIR"); env && *env) content = env;
    }
    if (content.empty()) content = game.defaultContentRoot;
    std::error_code ec;
    if (!std::filesystem::is_directory(content, ec)) {
        log::Error("platform: the content folder " + content.string() + " does not exist");
        return std::nullopt;
    }
    return content;
}

}  // namespace

std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return std::nullopt;
            if (!ParseNumber(v, number) || number < 0 || number != static_cast<long>(number)) {
                error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
            o.frames = static_cast<long>(number);
        } else if (arg == "--frame-time") {
            const char* v = value("--frame-time");
            if (!v) return std::nullopt;
            if (!ParseNumber(v, number) || number <= 0 || number > 1) {
                error = "--frame-time needs seconds between 0 and 1";
                return std::nullopt;
            }
            o.frameTime = number;
        } else if (arg == "--seed") {
            const char* v = value("--seed");
            if (!v) return std::nullopt;
            if (!ParseNumber(v, number) || number < 0 || number > 4294967295.0) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(number);
        } else if (arg == "--data-dir" || arg == "--log" || arg == "--script" || arg == "--content" ||
                   arg == "--scene" || arg == "--start-level" || arg == "--check-scene" ||
                   arg == "--gallery" || arg == "--write-tiled-project") {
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
    if (!o.startLevel.empty() && (!o.scene.empty() || !o.checkScene.empty() || !o.galleryDir.empty())) {
        // The level is entered from the game's own boot, which the other first scenes do not have.
        error =
            "--start-level goes with a plain run of the game, not with --scene, --check-scene or --gallery";
        return std::nullopt;
    }
    if (!o.checkScene.empty() || !o.galleryDir.empty()) o.headless = true;
    return o;
}

std::string UsageText(const GameDefinition& game) {
    return "Usage: " + game.name +
           " [options]\n"
           "  --headless          run without a window and without sound, at a fixed frame time\n"
           "  --frames N          quit after N frames\n"
           "  --frame-time S      seconds per headless frame (default 1/120)\n"
           "  --data-dir DIR      the persistent data folder (saves, bindings, screenshots); a headless\n"
           "                      run without it uses a fresh temporary folder, removed at exit\n"
           "  --log FILE          also write every log line to FILE\n"
           "  --script FILE       scripted input: lines \"FRAME COMMAND ARGS\"\n"
           "  --content DIR       the content root (default: the built-in one)\n"
           "  --scene NAME        start with this scene instead of the project's first scene (for\n"
           "                      fixture scenes)\n"
           "  --start-level NAME  boot as the game does, then enter the level NAME as \"continue\"\n"
           "                      would (status 1 when the game has no such level)\n"
           "  --seed N            seed the random numbers\n"
           "  --check-scene NAME  load a scene headless, report every problem, exit 1 if there is any\n"
           "  --gallery DIR       write a screenshot of every shipped scene into DIR\n"
           "  --write-tiled-project FILE\n"
           "                      write the Tiled project of the registered component types and quit\n"
           "  --help, --version\n";
}

int RunApplication(int argc, const char* const* argv, const GameDefinition& game) {
    std::string error;
    auto parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), UsageText(game).c_str());
        return 2;
    }
    g_options = *parsed;
    const AppOptions& options = g_options;
    if (options.help) {
        std::fputs(UsageText(game).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", game.name.c_str(), game.version.c_str());
        return 0;
    }
    if (!options.logFile.empty() && !log::OpenFile(options.logFile)) return 2;
    std::unique_ptr<storage::TemporaryFolder> temporaryData = ChooseDataFolder(options);
    if (options.seed) Random::Seed(*options.seed);

    std::optional<std::filesystem::path> content = ChooseContentRoot(options, game);
    if (!content) return 1;
    resources::SetContentRoot(*content);
    ProjectSettings project = LoadProjectSettings();

    if (game.registerTypes) game.registerTypes();
    application::InstallModules(options);
    if (!options.startLevel.empty() && !(game.startLevel && game.startLevel(options.startLevel))) {
        log::Error("platform: " + game.name + " has no level \"" + options.startLevel + "\" to start in");
        return 1;
    }

    if (!options.checkScene.empty()) return application::CheckScene(options.checkScene);
    if (!options.tiledProject.empty()) return WriteTiledProject(options.tiledProject) ? 0 : 1;

    std::vector<ScriptLine> script;
    if (!options.script.empty()) {
        auto parsedScript = ParseScript(options.script);
        if (!parsedScript) return 2;
        script = std::move(*parsedScript);
    }

    int status = 0;
    {
        World world;
        ScriptCommands::Instance().Register("quit", [&world](const std::string&) { world.RequestQuit(); });
        application::AttachModules(world, options);
        if (!options.galleryDir.empty()) {
            status = application::WriteGallery(world, options.galleryDir);
        } else {
            auto firstScene =
                world.Scenes().LoadScene(options.scene.empty() ? project.firstScene : options.scene);
            status = RunFrames(world, options, script, *firstScene);
        }
        application::DetachModules(world);
    }
    log::CloseFile();
    return status;
}

void QuitApplication() {
    log::Info("platform: the application quits");
    if (World* world = World::Current()) world->RequestQuit();
}

namespace application {
const AppOptions& CurrentOptions() {
    return g_options;
}
}  // namespace application

}  // namespace engine
