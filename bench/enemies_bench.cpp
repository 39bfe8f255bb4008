// Enemy shots through the level's object pool: whole undrawn frames with 100 to 10,000 bullets in flight,
// a shot and a hit once the pool is warm, and a pooled hand-out against a fresh copy of the template.
// Each reports the heap allocations it made per iteration ("allocs").

#include <benchmark/benchmark.h>

#include "bench/level_fixture.hpp"

#include <filesystem>
#include <memory>

#include "engine/application/modules.hpp"
#include "engine/application/project_settings.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/scene/world.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/tilemap/tile.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tilemap/tilemap_collider.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/enemies/bullet.hpp"
#include "game/game_types.hpp"
#include "game/player/damage_able.hpp"
#include "game/tavrin/objects/object_pool.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace {

using Tavrin::Objects::ObjectPool;
constexpr float kFrame = 1.0f / 120.0f;

engine::AppOptions Headless() {
    engine::AppOptions options;
    options.headless = true;
    return options;
}

// A level of its own: a floor of tiles, the object pool and, unless left out, the shipped player standing
// on the floor (whose health drains with game time).
class Arena {
public:
    explicit Arena(bool withPlayer = true) {
        bench::InstallGame();
        embers::GameRootArchitecture::ResetInstanceForTesting();
        world_ = std::make_unique<engine::World>();
        engine::application::AttachModules(*world_, Headless());
        engine::SceneObject* floor = world_->CreateObject("Ground");
        floor->SetLayer(engine::layers::FromName("Tile"));
        auto* tiles = floor->AddComponent<engine::Tilemap>();
        auto stone = engine::Tile::Make("stone", "Tiles/stone_wall");
        for (int x = -20; x < 20; ++x)
            tiles->SetTile({x, -2, 0}, stone);
        floor->AddComponent<engine::TilemapCollider>();
        world_->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        if (withPlayer) engine::Instantiate("Prefabs/Player");
        bullet_ = engine::resources::Load<engine::TemplateAsset>("Prefabs/Enemies/Bullet");
        Steps(60);
    }
    ~Arena() {
        engine::application::DetachModules(*world_);
        world_.reset();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world_->Step(kFrame);
    }
    engine::World& World() { return *world_; }
    const ObjectPool::Template& BulletTemplate() const { return bullet_; }

    // `count` bullets in parallel lanes high above the floor, all flying right for good: they never
    // meet each other or anything else.
    void Volley(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Vec3 at{-40.0f + static_cast<float>(i % 50), 10.0f + 0.6f * static_cast<float>(i / 50),
                            0};
            engine::SceneObject* shot = ObjectPool::Instantiate(bullet_, at, 0.0f);
            shot->GetComponent<embers::Bullet>()->lifeTime = 1e9f;
        }
    }

private:
    std::unique_ptr<engine::World> world_;
    ObjectPool::Template bullet_;
};

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(embers::test::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// One whole frame (behaviours, physics, contacts, animation; no drawing) with N bullets in flight.
void BM_FrameWithBullets(benchmark::State& state) {
    Arena arena;
    arena.Volley(static_cast<int>(state.range(0)));
    arena.Steps(120);
    long before = embers::test::AllocationCount();
    for (auto _ : state)
        arena.Steps(1);
    ReportAllocations(state, before);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithBullets)
    ->ArgName("bullets")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// A shot from a warm pool and its hand-back, then the end of the frame.
void BM_PooledShot(benchmark::State& state) {
    Arena arena;
    ObjectPool::Destroy(ObjectPool::Instantiate(arena.BulletTemplate(), engine::Vec3{0, 10, 0}, 0.0f));
    arena.World().Step(0);
    long before = embers::test::AllocationCount();
    for (auto _ : state) {
        engine::SceneObject* shot =
            ObjectPool::Instantiate(arena.BulletTemplate(), engine::Vec3{0, 10, 0}, 0.0f);
        ObjectPool::Destroy(shot);
        arena.World().Step(0);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PooledShot)->Unit(benchmark::kMicrosecond);

// The same shot as a fresh copy of the template, destroyed and released at the end of the frame.
void BM_FreshShot(benchmark::State& state) {
    Arena arena;
    long before = embers::test::AllocationCount();
    for (auto _ : state) {
        engine::SceneObject* shot = engine::Instantiate(*arena.BulletTemplate());
        shot->SetPosition({0, 10, 0});
        arena.World().Destroy(shot);
        arena.World().Step(0);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_FreshShot)->Unit(benchmark::kMicrosecond);

// A pooled shot that hits something to damage in the next physics step and goes back to the pool.
void BM_PooledHit(benchmark::State& state) {
    Arena arena(false);
    engine::SceneObject* target = arena.World().CreateObject("Target");
    target->SetPosition({0, 10, 0});
    target->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
    int damage = 0;
    target->AddComponent<embers::DamageAble>()->OnDamage.AddListener([&](int value) { damage += value; });
    auto hit = [&] {
        ObjectPool::Instantiate(arena.BulletTemplate(), engine::Vec3{-0.6f, 10, 0}, 0.0f);
        arena.World().Step(0.02f);
    };
    hit();
    long before = embers::test::AllocationCount();
    for (auto _ : state)
        hit();
    ReportAllocations(state, before);
    if (damage == 0) state.SkipWithError("no hit");
}
BENCHMARK(BM_PooledHit)->Unit(benchmark::kMicrosecond);

}  // namespace
