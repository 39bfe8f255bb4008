// Rebuilding a view cone's fan from scratch: a 90-degree cone of radius 10 in the middle of a screen of
// tiles (ground, platforms, pillars and a ceiling, outlined by the tile map's collider), with the rays
// shaping its arc and those passing every corner in reach. fan_points is the size of the polygon handed
// to the light; allocs_per_rebuild must stay 0. Then what a lamp costs per frame in play: the same cone
// on a ViewCone, still or sweeping, in a world stepped at 120 frames a second (the world's own frame
// without the lamp is BM_EmptyFrame).

#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/view_cone.hpp"
#include "engine/render/view_fan.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tilemap/tilemap_collider.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace {

// A screen of 40 x 23 cells around the cone (twice the default view's width): a floor, a ceiling, pillars
// every five cells and floating platforms between them, on layer 1.
void BuildScreen(engine::World& world) {
    engine::SceneObject* ground = world.CreateObject("Ground");
    ground->SetLayer(1);
    auto* map = ground->AddComponent<engine::Tilemap>();
    auto stone = engine::Tile::Make("stone", {});
    for (int x = -20; x < 20; ++x) {
        for (int y = -12; y <= -9; ++y)
            map->SetTile({x, y, 0}, stone);
        map->SetTile({x, 10, 0}, stone);
        if ((x + 20) % 5 == 0) {
            for (int y = -8; y <= -5 + (x + 20) % 3; ++y)
                map->SetTile({x, y, 0}, stone);
        }
        if ((x + 20) % 7 < 3) map->SetTile({x, 2 + (x + 20) % 4, 0}, stone);
    }
    ground->AddComponent<engine::TilemapCollider>();
}

void BM_ViewConeRebuild(benchmark::State& state) {
    engine::World world;
    BuildScreen(world);
    world.Step(0.02f);  // builds the outline

    engine::ViewFanSettings settings;
    settings.origin = {0.5f, 0.5f};
    settings.facing = -60;
    settings.angle = 90;
    settings.radius = 10;
    settings.layerMask = 1u << 1;
    engine::ViewFanScratch scratch;
    std::vector<engine::Vec2> fan;
    engine::BuildViewFan(settings, scratch, fan);  // warm: the buffers have their size
    const long before = embers::test::AllocationCount();
    for (auto _ : state) {
        settings.facing += 0.5f;  // sweeping, as a spotlight does
        if (settings.facing > 0) settings.facing = -120;
        engine::BuildViewFan(settings, scratch, fan);
        benchmark::DoNotOptimize(fan.data());
    }
    state.counters["allocs_per_rebuild"] = benchmark::Counter(
        static_cast<double>(embers::test::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["fan_points"] = static_cast<double>(fan.size());
    state.counters["corners_in_reach"] = static_cast<double>(scratch.corners.size());
}
BENCHMARK(BM_ViewConeRebuild)->Unit(benchmark::kMicrosecond);

void BM_LampFrame(benchmark::State& state) {
    const bool sweeping = state.range(0) != 0;
    constexpr float kFrame = 1.0f / 120;
    // The cone sees the layer the screen is on by its name; the project's layer settings, read by each
    // world, do not know these names and would say so on every world made.
    const std::vector<std::string> projectLayers = engine::layers::Names();
    engine::log::SetStderrEnabled(false);
    engine::layers::SetNames({"Default", "Tile"});
    engine::World world;
    BuildScreen(world);
    engine::SceneObject* lamp = world.CreateObject("Lamp");
    lamp->SetPosition({0.5f, 0.5f, 0});
    auto* cone = lamp->AddComponent<engine::ViewCone>();
    cone->radius = 10;
    cone->angle = sweeping ? 30 : 90;
    cone->facing = -60;
    cone->sweepAngle = sweeping ? 80 : 0;
    cone->sweepPeriod = 6;
    for (int i = 0; i < 6 * 120; ++i)  // a whole sweep: the fan has had its every size
        world.Step(kFrame);
    const long before = embers::test::AllocationCount();
    for (auto _ : state)
        world.Step(kFrame);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(embers::test::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["fan_points"] = static_cast<double>(cone->Fan().size());
    engine::layers::SetNames(projectLayers);
}
BENCHMARK(BM_LampFrame)->ArgName("sweeping")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same world's frame without the lamp.
void BM_EmptyFrame(benchmark::State& state) {
    engine::log::SetStderrEnabled(false);
    engine::World world;
    BuildScreen(world);
    for (int i = 0; i < 240; ++i)
        world.Step(1.0f / 120);
    for (auto _ : state)
        world.Step(1.0f / 120);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
