#include "engine/application/application.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/application/modules.hpp"
#include "engine/application/options.hpp"
#include "engine/application/project_settings.hpp"
#include "engine/application/random_input.hpp"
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

void RunScriptLines(const std::vector<ScriptLine>& lines, size_t& next, long frame) {
    while (next < lines.size() && lines[next].frame <= frame) {
        if (lines[next].frame == frame) ScriptCommands::Instance().Run(lines[next]);
        ++next;
    }
}

// The process status: 1 when the first scene could not be loaded (nothing would run), else 0.
int RunFrames(World& world, const AppOptions& options, const std::vector<ScriptLine>& script,
              const AsyncOperation& firstScene, std::optional<RandomInput>& randomInput) {
    FrontEnd& frontEnd = application::GetFrontEnd();
    size_t nextLine = 0;
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!frontEnd.PumpEvents()) break;
        RunScriptLines(script, nextLine, frame);
        if (randomInput) randomInput->Frame(world, frame);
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
        // Random play clicks the menu's quit button too; a soak run goes on to its last frame.
        if (world.QuitRequested() && !randomInput) break;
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

// A windowed game keeps the terminal for warnings and errors (with --verbose, every line) and writes
// every line to "embers.log" in the data folder, the last run's kept beside it as "embers.previous.log".
// Headless runs are read by scripts and tests: every line goes to standard error as always.
void ChooseLogging(const AppOptions& options) {
    if (options.headless) return;
    if (!options.verbose) log::SetStderrLevel(LogLevel::Warning);
    std::error_code ec;
    if (!storage::EnsureDataFolder(ec)) {
        log::Warning("log: no log file: the data folder " + storage::DataFolder() +
                     " cannot be made: " + ec.message());
        return;
    }
    const std::filesystem::path file = std::filesystem::path(storage::DataFolder()) / "embers.log";
    if (std::filesystem::exists(file, ec))
        std::filesystem::rename(file, file.parent_path() / "embers.previous.log", ec);
    log::OpenFile(file, /*append=*/false);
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

int RunApplication(int argc, const char* const* argv, const GameDefinition& game) {
    std::string error;
    auto parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), UsageText(game.name).c_str());
        return 2;
    }
    g_options = *parsed;
    const AppOptions& options = g_options;
    if (options.help) {
        std::fputs(UsageText(game.name).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", game.name.c_str(), game.version.c_str());
        return 0;
    }
    if (!options.logFile.empty() && !log::OpenFile(options.logFile)) return 2;
    std::unique_ptr<storage::TemporaryFolder> temporaryData = ChooseDataFolder(options);
    ChooseLogging(options);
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

    if (!options.checkScene.empty()) return application::CheckScene(options.checkScene, game);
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
            std::optional<RandomInput> randomInput;
            if (options.randomInput) randomInput.emplace(*options.randomInput, game, project.firstScene);
            status = RunFrames(world, options, script, *firstScene, randomInput);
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
