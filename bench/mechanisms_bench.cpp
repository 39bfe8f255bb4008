// 200 active level mechanisms from the shipped templates (swinging platforms both ways, blinking blocks,
// turning and lockable platforms on their way back, sliding blocks going to and fro, pulley pairs), with
// the player riding a swinging platform, in Level1 (above its ground): the real game, headless, undrawn.
//
//   BM_MechanismLogic   their own per-frame work alone: each one's Update and FixedUpdate once
//   BM_MechanismFrame   the whole frame: every behaviour, physics, contacts and animation
//
// Counter allocs/frame: heap allocations per iteration, once the level runs steadily.

#include <benchmark/benchmark.h>

#include "bench/level_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/animation_module.hpp"
#include "engine/application/modules.hpp"
#include "engine/application/project_settings.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_module.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/scene/world.hpp"
#include "engine/storage/data_folder.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/game_types.hpp"
#include "game/mechanics/effect_move_square.hpp"
#include "game/mechanics/left_right_trick.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/period_disappear_trick1.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "game/mechanics/up_down_trick.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/ui/scene_states.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kColumns = 20;

class MechanismLevel {
public:
    MechanismLevel() {
        engine::AppOptions options;
        options.headless = true;
        bench::InstallGame();
        embers::GameRootArchitecture::ResetInstanceForTesting();
        world_ = std::make_unique<engine::World>();
        engine::input::AttachInputModule(*world_, false);
        engine::audio::Attach(*world_, true);
        engine::animation::Attach(*world_);
        world_->Scenes().LoadScene("Start");
        Steps(10);
        Tavrin::GameRoot::Instance()->LoadScene(std::make_unique<embers::Level1Scene>(), true, true);
        Steps(60);
        Build();
        Steps(240);  // everything moves steadily, the rider carried
    }
    ~MechanismLevel() {
        engine::input::DetachInputModule(*world_);
        engine::audio::Detach(*world_);
        world_.reset();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world_->Step(kFrame);
    }
    // Each mechanism's own work of one frame and one physics step.
    void Logic() {
        for (engine::Behaviour* b : mechanisms_) {
            b->Update();
            b->FixedUpdate();
        }
    }
    size_t Count() const { return mechanisms_.size(); }
    // How far the player has been carried, and the platform it rides: the rider really rides.
    float RiderX() const { return world_->Find("Player")->Position().x; }
    float RiddenX() const { return mechanisms_.front()->Owner().Position().x; }

private:
    // Places a template in the grid of cells, 5 units apart, high above Level1's ground.
    template <class T>
    T& Add(const char* prefab, int cell, const std::function<void(T&)>& tune = {}) {
        engine::World::BuildScope scope(*world_);
        engine::SceneObject* o = engine::Instantiate(std::string("Prefabs/Mechanics/") + prefab);
        o->SetPosition({10.0f + 5.0f * static_cast<float>(cell % kColumns),
                        30.0f + 6.0f * static_cast<float>(cell / kColumns), 0});
        T& component = *o->GetComponent<T>();
        if (tune) tune(component);
        mechanisms_.push_back(&component);
        return component;
    }

    void Build() {
        int cell = 0;
        for (int i = 0; i < 60; ++i)
            Add<embers::LeftRightTrick>("SwingLeftRight", cell++,
                                        [](auto& s) { s.leftDistance = s.rightDistance = 1; });
        for (int i = 0; i < 50; ++i)
            Add<embers::UpDownTrick>("SwingUpDown", cell++,
                                     [](auto& s) { s.upDistance = s.downDistance = 1; });
        for (int i = 0; i < 40; ++i)
            Add<embers::PeriodDisappearTrick1>("BlinkBlock", cell++,
                                               [i](auto& b) { b.offsetTime = 0.01f * i; });
        for (int i = 0; i < 20; ++i) {
            Add<embers::VerticalLockablePlatform>("VerticalLockablePlatform", cell++, [](auto& p) {
                p.ifBackImmidiately = true;  // returns each frame it is not at its start
            });
        }
        for (int i = 0; i < 20; ++i) {
            auto& square = Add<embers::EffectMoveSquare>("SlideBlock", cell++, [](auto& b) {
                b.ifBack = true;
                b.stayTime = 0;
                b.BackSpped = 2;
            });
            squares_.push_back(&square);
        }
        for (int i = 0; i < 5; ++i) {
            auto& a = Add<embers::Platformbehaviour>("PulleyPlatform", cell++);
            auto& b = Add<embers::Platformbehaviour>("PulleyPlatform", cell++);
            a.adjoinPlatform = &b.Owner();
            b.adjoinPlatform = &a.Owner();
        }
        for (auto* square : squares_)
            square->TakeEffect();
        // The player rides the first swinging platform.
        engine::SceneObject* player = world_->Find("Player");
        engine::Vec3 swing = mechanisms_.front()->Owner().Position();
        player->SetPosition({swing.x, swing.y + 0.25f + 0.62f, 0});
    }

    std::unique_ptr<engine::World> world_;
    std::vector<engine::Behaviour*> mechanisms_;
    std::vector<embers::EffectMoveSquare*> squares_;
};

void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(embers::test::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_MechanismLogic(benchmark::State& state) {
    MechanismLevel level;
    state.counters["mechanisms"] = static_cast<double>(level.Count());
    const long before = embers::test::AllocationCount();
    for (auto _ : state)
        level.Logic();
    CountAllocations(state, before);
}
BENCHMARK(BM_MechanismLogic)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_MechanismFrame(benchmark::State& state) {
    MechanismLevel level;
    state.counters["mechanisms"] = static_cast<double>(level.Count());
    const long before = embers::test::AllocationCount();
    float travel = 0;
    float lag = 0;
    for (auto _ : state) {
        float x = level.RiderX();
        level.Steps(1);
        travel += std::abs(level.RiderX() - x);
        lag = std::max(lag, std::abs(level.RiderX() - level.RiddenX()));
    }
    CountAllocations(state, before);
    state.counters["rider travel"] = travel;
    state.counters["rider off centre"] = lag;
}
BENCHMARK(BM_MechanismFrame)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
