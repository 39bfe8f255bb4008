// One frame of the shipped Level1 with the player running: every behaviour, physics and animation, with
// and without drawing (the headless software renderer at 1280x720).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/animation/animation_module.hpp"
#include "engine/application/display_modules.hpp"
#include "engine/application/modules.hpp"
#include "engine/application/project_settings.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script.hpp"
#include "engine/storage/data_folder.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/game_types.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/ui/scene_states.hpp"

namespace {

constexpr float kFrame = 1.0f / 120.0f;

class Level {
public:
    explicit Level(bool draw) {
        static bool installed = false;
        engine::AppOptions options;
        options.headless = true;
        if (!installed) {
            installed = true;
            engine::log::SetStderrEnabled(false);
            engine::resources::SetContentRoot(EMBERS_DEFAULT_CONTENT_DIR);
            engine::LoadProjectSettings();
            engine::storage::SetDataFolder(std::filesystem::temp_directory_path() / "embers-level-bench");
            engine::application::InstallModules(options);
            embers::RegisterGameTypes();
        }
        embers::GameRootArchitecture::ResetInstanceForTesting();
        world_ = std::make_unique<engine::World>();
        engine::input::AttachInputModule(*world_, false);
        engine::audio::Attach(*world_, true);
        engine::animation::Attach(*world_);
        if (draw) {
            engine::application::AttachDisplay(*world_, options);
            // Headless runs draw only for screenshots; the benchmark draws every frame as a window would.
            world_->Service<engine::Renderer>().SetDrawEveryFrame(true);
        }
        draw_ = draw;
        world_->Scenes().LoadScene("Start");
        Steps(10);
        Tavrin::GameRoot::Instance()->LoadScene(std::make_unique<embers::Level1Scene>(), true, true);
        Steps(60);
        engine::ScriptCommands::Instance().Run({0, "move", "1 0", 0});
        Steps(120);  // the player is running along the first stretch
    }
    ~Level() {
        if (draw_) engine::application::DetachDisplay(*world_);
        engine::input::DetachInputModule(*world_);
        engine::audio::Detach(*world_);
        world_.reset();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world_->Step(kFrame);
    }

private:
    std::unique_ptr<engine::World> world_;
    bool draw_ = false;
};

// Each repetition measures 600 frames (five seconds of running through the first torches and pits).
void BM_Level1Frame(benchmark::State& state) {
    Level level(state.range(0) != 0);
    for (auto _ : state)
        level.Steps(1);
}
BENCHMARK(BM_Level1Frame)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
