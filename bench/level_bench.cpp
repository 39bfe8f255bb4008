// One frame of every shipped level, with the player running to and fro: every behaviour, physics and
// animation, without drawing and with it (the headless software renderer at 1280x720), each measured
// alternately with its baseline (bench/baselines) on the same core, in CPU time of the thread:
//
//   drawn:0  frame_us     a logic + physics frame (1/120 s of game time)
//            bare_us      one step of the same world in plain Box2D (one fixed step, 1/50 s)
//            ratio        frame_us / bare_us
//            same_time    the ratio for the same game time (a second of play on each side)
//            bare_moving_us, ratio_moving, same_time_moving
//                         the same against the bare world whose bodies moved by the level's code (lifts,
//                         swings, blocks: `moved_bodies`) are teleported each step to where the game had
//                         them, as the engine moves them (a still world never pays for that)
//   drawn:1  frame_us     the whole frame, drawn
//            bare_us      plain SDL drawing the same screen, plus plain Box2D for 1/120 s of game time
//            ratio        frame_us / bare_us
//
// And every frame of the clear recordings of Level2 to Level4, played as the headless runner plays them:
// their mean and heaviest frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/baselines/bare_box2d.hpp"
#include "bench/baselines/bare_sdl.hpp"
#include "bench/baselines/body_motion.hpp"
#include "bench/level_fixture.hpp"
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
#include "engine/scene/world.hpp"
#include "engine/script/script.hpp"
#include "engine/storage/data_folder.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"
#include "game/game_types.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/ui/scene_states.hpp"

namespace {

// A run of the game as the headless runner boots it, for whole recordings.
class Level {
public:
    // Boots into the start scene; `save` (if any) is the save file the game root finds.
    // The save is written before the world boots: the game root reads it as it starts.
    explicit Level(bool draw, const char* save = nullptr) : game_((WriteSave(save), draw)) {}
    engine::World& World() { return game_.World(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            game_.World().Step(bench::kFrameTime);
    }

private:
    static void WriteSave(const char* save) {
        bench::InstallGame();
        std::filesystem::path saveFile =
            std::filesystem::path(engine::storage::DataFolder()) / "testsave.json";
        std::filesystem::create_directories(saveFile.parent_path());
        std::filesystem::remove(saveFile);
        if (save) std::ofstream(saveFile) << save;
    }
    bench::GameWorld game_;
};

// The thread's own CPU time, read once a round: on a shared machine, time spent waiting for a core is
// not the frame's (nor the baseline's).
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The baseline's share is measured after every second of game time.
constexpr int kFramesPerRound = 120;
// The level's own motion is noted over this many frames (10 s) before anything is measured.
constexpr int kRecordedFrames = 1200;

void LevelFrame(benchmark::State& state, const std::string& level, bool drawn) {
    bench::LevelFixture game(level, drawn);
    std::vector<engine::Ref<engine::SceneObject>> owners;
    baselines::LevelWorld description = baselines::ReadLevelWorld(game.World(), &owners);
    baselines::BareBox2DWorld bare(description);
    baselines::BareBox2DWorld moving(description);
    if (!drawn) {
        baselines::MotionRecorder motion(description, owners);
        for (int i = 0; i < kRecordedFrames; ++i) {
            game.Frames(1);
            motion.Record();
        }
        moving.ReplayMotion(motion.Tracks(), bench::kFrameTime);
    }
    std::unique_ptr<baselines::LevelScreen> screen;
    std::unique_ptr<baselines::BareSdlScreen> bareScreen;
    if (drawn) {
        screen = std::make_unique<baselines::LevelScreen>(baselines::ReadLevelScreen(game.World()));
        bareScreen = std::make_unique<baselines::BareSdlScreen>(*screen);
    }
    const int bareSteps = static_cast<int>(kFramesPerRound * bench::kFrameTime / bare.FixedStep() + 0.5);
    for (int i = 0; i < bareSteps; ++i) {
        bare.Step();
        moving.Step();
    }
    double gameSeconds = 0, bareSeconds = 0, movingSeconds = 0, sdlSeconds = 0;
    long frames = 0, steps = 0, draws = 0;
    double roundStart = 0;
    for (auto _ : state) {
        if (frames % kFramesPerRound == 0) roundStart = CpuSeconds();
        game.Frames(1);
        if (++frames % kFramesPerRound != 0) continue;
        gameSeconds += CpuSeconds() - roundStart;
        state.PauseTiming();
        double start = CpuSeconds();
        for (int i = 0; i < bareSteps; ++i)
            bare.Step();
        bareSeconds += CpuSeconds() - start;
        if (!drawn) {
            start = CpuSeconds();
            for (int i = 0; i < bareSteps; ++i)
                moving.Step();
            movingSeconds += CpuSeconds() - start;
        }
        steps += bareSteps;
        if (bareScreen) {
            start = CpuSeconds();
            for (int i = 0; i < kFramesPerRound; ++i)
                bareScreen->DrawFrame();
            sdlSeconds += CpuSeconds() - start;
            draws += kFramesPerRound;
        }
        state.ResumeTiming();
    }
    frames -= frames % kFramesPerRound;  // the last, unfinished round is not counted
    double frame = gameSeconds / static_cast<double>(frames) * 1e6;
    double step = steps ? bareSeconds / static_cast<double>(steps) * 1e6 : 0;
    state.counters["frame_us"] = frame;
    state.counters["bodies"] = bare.BodyCount();
    state.counters["shapes"] = description.ShapeCount();
    state.counters["triggers"] = description.TriggerCount();
    if (!drawn) {
        state.counters["bare_us"] = step;
        state.counters["ratio"] = step > 0 ? frame / step : 0;
        state.counters["same_time"] = step > 0 ? frame / step * bare.FixedStep() / bench::kFrameTime : 0;
        double movingStep = steps ? movingSeconds / static_cast<double>(steps) * 1e6 : 0;
        state.counters["moved_bodies"] = moving.MovedBodyCount();
        state.counters["bare_moving_us"] = movingStep;
        state.counters["ratio_moving"] = movingStep > 0 ? frame / movingStep : 0;
        state.counters["same_time_moving"] =
            movingStep > 0 ? frame / movingStep * bare.FixedStep() / bench::kFrameTime : 0;
        return;
    }
    double sdl = draws ? sdlSeconds / static_cast<double>(draws) * 1e6 : 0;
    double baseline = sdl + step * bench::kFrameTime / bare.FixedStep();
    state.counters["bare_sdl_us"] = sdl;
    state.counters["bare_us"] = baseline;
    state.counters["ratio"] = baseline > 0 ? frame / baseline : 0;
}

// Each repetition plays a level's whole clear recording, from a save naming the level through the
// continue button to the exit, and reports its frames in milliseconds: the mean, the 99th percentile and
// the heaviest of all (the heaviest loads the level), and the 99th percentile and the heaviest of the
// frames of play.
void ClearRun(benchmark::State& state, const std::string& name, const char* save,
              const std::string& nextScene) {
    auto script = engine::ParseScript(std::filesystem::path(EMBERS_DEFAULT_CONTENT_DIR) / "Recordings" /
                                      (name + "_clear.txt"));
    if (!script) {
        state.SkipWithError("no recording");
        return;
    }
    std::vector<double> frames;
    std::vector<double> play;  // the frames of play: from when the level shows until the exit
    for (auto _ : state) {
        state.PauseTiming();
        Level level(state.range(0) != 0, save);
        frames.clear();
        play.clear();
        long shown = -1;
        // The play ends when the exit is passed (the start scene is never saved as the player's scene).
        bool left = false;
        int sink = engine::log::AddSink([&left](engine::LogLevel, std::string_view line) {
            if (line.rfind("切换到场景", 0) == 0) left = true;
        });
        state.ResumeTiming();
        size_t next = 0;
        for (long frame = 0; next < script->size(); ++frame) {
            for (; next < script->size() && (*script)[next].frame == frame; ++next) {
                if ((*script)[next].command != "quit")
                    engine::ScriptCommands::Instance().Run((*script)[next]);
            }
            if (shown < 0 && level.World().Find("Player")) shown = frame + 60;  // the loading panel fades
            bool playing = shown >= 0 && frame >= shown && !left;
            auto start = std::chrono::steady_clock::now();
            level.Steps(1);
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            frames.push_back(ms);
            if (playing && !left) play.push_back(ms);
        }
        state.PauseTiming();
        engine::log::RemoveSink(sink);
        if (!left || level.World().Scenes().ActiveSceneName() != nextScene) {
            state.SkipWithError("the recording did not reach the exit");
            break;
        }
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames)
        sum += f;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["mean_ms"] = frames.empty() ? 0 : sum / frames.size();
    state.counters["p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["heaviest_ms"] = frames.empty() ? 0 : frames.back();
    std::sort(play.begin(), play.end());
    state.counters["play_p99_ms"] = play.empty() ? 0 : play[play.size() * 99 / 100];
    state.counters["play_heaviest_ms"] = play.empty() ? 0 : play.back();
}
// About 10600 frames: the swinging lift, the burning bridge, the stones, the swing, the pulley, the lifts,
// the ferry, the turret and the spring pad's hall.
void BM_Level2ClearRun(benchmark::State& state) {
    ClearRun(
        state, "Level2",
        R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":[],"values":[]},"AchievementList":[],)"
        R"("scene":"Level2"})",
        "Level3");
}
// About 9500 frames: slow motion and dashes, the updraft, the falling icicles, the turning platform, the
// blinking ice, the shooters.
void BM_Level3ClearRun(benchmark::State& state) {
    ClearRun(state, "Level3", R"({"backpack":{},"EventDict":{},"AchievementList":[],"scene":"Level3"})",
             "Level4");
}
// About 19200 frames: the dark room, the burning bridge, the lift, the stones, the swing, the pulley into the
// maze, the lifts, the ferry, the turret, the patrol and the dash, the updraft, the falling blocks, the
// turning platform, the spring pad and the way home.
void BM_Level4ClearRun(benchmark::State& state) {
    ClearRun(state, "Level4", R"({"backpack":{},"EventDict":{},"AchievementList":[],"scene":"Level4"})",
             "Start");
}
BENCHMARK(BM_Level2ClearRun)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level3ClearRun)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level4ClearRun)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const std::string& level : bench::ShippedLevels()) {
        for (bool drawn : {false, true}) {
            std::string name = "BM_LevelFrame/" + level + (drawn ? "/drawn" : "/undrawn");
            benchmark::RegisterBenchmark(name.c_str(), LevelFrame, level, drawn)
                ->Iterations(drawn ? 1200 : 12000)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
