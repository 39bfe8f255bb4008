/*
 * Boots the game without a window for the benchmarks and keeps a level running under a player who
 * turns round at fixed intervals. InstallGame does the process-wide set-up once, GameWorld builds
 * a freshly seeded world on top of it and loads the start scene, and LevelFixture moves on from
 * there to the requested level and warms it up. From then on, the caller advances the game through
 * Frames, which sends the move commands as well as stepping the world.
 */
#include "bench/level_fixture.hpp"

#include <cmath>
#include <filesystem>

#include "bench/baselines/bare_box2d.hpp"
#include "engine/animation/animation_module.hpp"
#include "engine/application/display_modules.hpp"
#include "engine/application/modules.hpp"
#include "engine/application/project_settings.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/script/script.hpp"
#include "engine/storage/data_folder.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/game_types.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/ui/scene_states.hpp"

namespace bench {
namespace {

engine::AppOptions Headless() {
    engine::AppOptions options;
    options.headless = true;
    return options;
}

// Adding 0.5 before the cast rounds to the nearest frame: a quotient of 239.99 gives 240, where
// plain truncation would give 239.
constexpr long kTurnFrames = static_cast<long>(baselines::BareBox2DWorld::kTurnSeconds / kFrameTime + 0.5f);

}  // namespace

void InstallGame() {
    // Both ShippedLevels and GameWorld call this, in either order, so repeated calls must do
    // nothing.
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::log::SetStderrEnabled(false);
    engine::resources::SetContentRoot(EMBERS_DEFAULT_CONTENT_DIR);
    engine::LoadProjectSettings();
    engine::storage::SetDataFolder(std::filesystem::temp_directory_path() / "embers-level-bench");
    engine::application::InstallModules(Headless());
    embers::RegisterGameTypes();
}

std::vector<std::string> ShippedLevels() {
    InstallGame();
    std::vector<std::string> levels;
    // Ends at the first number that isn't a level scene, while a level lacking a scene file is
    // merely skipped: without a file for Level2, Level3 is still listed.
    for (int n = 1; embers::IsLevelScene("Level" + std::to_string(n)); ++n) {
        std::string name = "Level" + std::to_string(n);
        if (engine::resources::Locate("Scenes/" + name, {".tmj", ".json"})) levels.push_back(name);
    }
    return levels;
}

GameWorld::GameWorld(bool draw) : draw_(draw) {
    InstallGame();
    // The same seed for every world, so that repetitions draw the same random numbers.
    engine::Random::Seed(engine::Random::kDefaultSeed);
    // This singleton lives outside the world, so it is reset before a new world starts using it.
    embers::GameRootArchitecture::ResetInstanceForTesting();
    world_ = std::make_unique<engine::World>();
    engine::input::AttachInputModule(*world_, false);
    engine::audio::Attach(*world_, true);
    engine::animation::Attach(*world_);
    if (draw) {
        engine::application::AttachDisplay(*world_, Headless());
        // Headless runs draw only for screenshots; the benchmark draws every frame as a window would.
        world_->Service<engine::Renderer>().SetDrawEveryFrame(true);
    }
    world_->Scenes().LoadScene("Start");
}

GameWorld::~GameWorld() {
    if (draw_) engine::application::DetachDisplay(*world_);
    engine::input::DetachInputModule(*world_);
    engine::audio::Detach(*world_);
    // Released last, because the detach calls above still need the world.
    world_.reset();
}

LevelFixture::LevelFixture(const std::string& level, bool draw) : game_(draw) {
    engine::World& world = game_.World();
    for (int i = 0; i < 10; ++i)
        world.Step(kFrameTime);
    Tavrin::GameRoot::Instance()->LoadScene(embers::MakeLevelScene(level), true, true);
    for (int i = 0; i < 60; ++i)
        world.Step(kFrameTime);
    // Two full turns settle every cache, pool and buffer before anything is measured.
    Frames(static_cast<int>(4 * kTurnFrames));
}

void LevelFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Even turns run right, odd ones left, and the command goes out before the step of its
        // frame. The count in frame_ carries over between calls, so many calls of Frames(1) turn
        // at the same frames as one long call. The constructor's four turns end on a boundary, so
        // measuring starts with a run to the right.
        if (frame_ % kTurnFrames == 0)
            engine::ScriptCommands::Instance().Run(
                {0, "move", (frame_ / kTurnFrames) % 2 ? "-1 0" : "1 0", 0});
        ++frame_;
        game_.World().Step(kFrameTime);
    }
}

}  // namespace bench
