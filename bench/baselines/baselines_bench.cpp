// The baselines on their own, for every shipped level: a step of the level's world in plain Box2D, and
// one of its screens drawn with plain SDL calls. The project's level benchmark measures them again
// beside each frame and prints the ratios; these give the absolute figures.

#include <benchmark/benchmark.h>

#include "bench/baselines/bare_box2d.hpp"
#include "bench/baselines/bare_sdl.hpp"
#include "bench/level_fixture.hpp"

namespace {

void BareStep(benchmark::State& state, const std::string& level) {
    baselines::LevelWorld description;
    {
        bench::LevelFixture game(level, false);
        description = baselines::ReadLevelWorld(game.World());
    }
    baselines::BareBox2DWorld world(description);
    for (auto _ : state)
        world.Step();
    state.counters["bodies"] = world.BodyCount();
    state.counters["contacts"] = world.ContactCount();
    state.counters["shapes"] = description.ShapeCount();
}

void BareScreen(benchmark::State& state, const std::string& level) {
    baselines::LevelScreen screen;
    {
        bench::LevelFixture game(level, true);
        screen = baselines::ReadLevelScreen(game.World());
    }
    baselines::BareSdlScreen bare(screen);
    if (!bare.Ready()) {
        state.SkipWithError("SDL cannot make a software renderer");
        return;
    }
    bare.DrawFrame();
    for (auto _ : state)
        bare.DrawFrame();
    state.counters["pictures"] = static_cast<double>(screen.world.size() + screen.interface.size());
    state.counters["lights"] = static_cast<double>(screen.lights.size());
    state.counters["texts"] = static_cast<double>(screen.texts.size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const std::string& level : bench::ShippedLevels()) {
        benchmark::RegisterBenchmark(("BM_BareBox2DStep/" + level).c_str(), BareStep, level)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_BareSdlFrame/" + level).c_str(), BareScreen, level)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
