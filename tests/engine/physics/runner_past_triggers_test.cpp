#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/physics/physics_world.hpp"
#include "engine/scene/layers.hpp"
#include "tests/engine/physics/contact_journal.hpp"

namespace embers::test {
namespace {

using engine::BodyType;
using engine::Vec2;

// A body moved by its velocity runs along a row of trigger zones at rest while the zones around it
// change: the triggers it hears of in every step are those its box overlaps in that step. A moving
// shape keeps the triggers within a reach of it; each case changes what it keeps, again and again, so
// that some change falls soon after it last looked around.
struct Course {
    std::map<std::string, engine::SceneObject*> zones;
    std::function<engine::SceneObject*(const std::string& name, float x)> make;
    std::function<void(engine::SceneObject*)> destroy;
    engine::SceneObject* runner = nullptr;
    int quiet = 0;  // a layer that does not meet the runner's
    float Ahead(float by) const { return runner->Position().x + by; }
};

struct RunCase {
    const char* name;
    std::function<void(int step, Course& run)> change;  // called before each step (from 1)
};

// Steps per unit of way: a walk, and a dash that crosses its reach within a few steps.
struct Pace {
    const char* name;
    float speed;
};

class RunnerPastTriggers : public PhysicsScenario,
                           public ::testing::WithParamInterface<std::tuple<Pace, RunCase>> {};

TEST_P(RunnerPastTriggers, HearsTheTriggersItOverlapsInEveryStep) {
    const auto& [pace, runCase] = GetParam();
    const int player = engine::layers::FromName("Player");
    Course run;
    run.quiet = engine::layers::FromName("Item");
    world.Service<engine::PhysicsWorld>().SetLayersCollide(player, run.quiet, false);
    run.runner = Box("runner", {0, 0}, {0.5f, 0.5f}, BodyType::Dynamic);
    run.runner->SetLayer(player);
    auto* body = run.runner->GetComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetVelocity({pace.speed, 0});
    auto* log = Journal(run.runner);
    run.make = [&](const std::string& name, float x) {
        return run.zones[name] = Box(name, {x, 0}, {1, 1}, {}, true);
    };
    run.destroy = [&](engine::SceneObject* zone) {
        std::erase_if(run.zones, [&](const auto& entry) { return entry.second == zone; });
        world.Destroy(zone);
    };
    for (int x = 2; x <= 40; x += 3)
        run.make("zone" + std::to_string(x), static_cast<float>(x));
    Settle();
    for (int step = 1; step <= 300 && run.runner->Position().x < 40; ++step) {
        runCase.change(step, run);
        Steps(1);
        const std::set<std::string> heard = log->TouchingIn(steps, "trigger");
        for (const auto& [name, zone] : run.zones) {
            auto* box = zone->GetComponent<engine::BoxCollider>();
            const bool active = box->IsActiveAndEnabled() && zone->Layer() != run.quiet;
            // Boxes of 0.5 and of the zone's size overlap while their centres are less than half the sum
            // apart on both axes. Steps within a skin of that are not judged.
            const engine::Vec3 d = zone->Position() - run.runner->Position();
            const float reachX = (0.5f + box->Size().x) / 2;
            const float reachY = (0.5f + box->Size().y) / 2;
            if (std::abs(std::abs(d.x) - reachX) < 0.03f || std::abs(std::abs(d.y) - reachY) < 0.03f)
                continue;
            const bool overlaps = std::abs(d.x) < reachX && std::abs(d.y) < reachY;
            EXPECT_EQ(heard.count(name), active && overlaps ? 1u : 0u)
                << name << " at " << zone->Position().x << "," << zone->Position().y << ", runner at "
                << run.runner->Position().x << ", step " << step;
        }
    }
    EXPECT_GT(run.runner->Position().x, 10) << "the runner went past the zones";
    EXPECT_GE(log->Count("trigger-enter"), 3) << "it met zones on its way";
}

void NoChange(int, Course&) {}
// A zone joins just beyond the box the runner looked around last.
void ZonesAppearAheadOfIt(int step, Course& run) {
    if (step % 7 == 0) run.make("new" + std::to_string(step), run.Ahead(1.1f));
}
// The runner kept the destroyed zone; nothing else changes for a few steps.
void ZonesAheadOfItAreDestroyed(int step, Course& run) {
    if (step % 9 == 0) run.destroy(run.zones["ahead" + std::to_string(step - 5)]);
    if (step % 9 == 4) run.make("ahead" + std::to_string(step), run.Ahead(1.2f));
}
// A zone is moved by code from far off to above its way, then down into its way a little ahead of it,
// where it waits: it comes near without meeting the runner's box in Box2D.
void AZoneIsPutInItsWay(int step, Course& run) {
    engine::SceneObject* zone = run.zones["zone38"];
    if (step % 24 == 0) zone->SetPosition({run.Ahead(1.6f), 6, 0});
    if (step % 24 == 3) zone->SetPosition({zone->Position().x, 0, 0});
}
// The zones around it stop and start meeting its layer.
void ZonesChangeLayer(int step, Course& run) {
    for (auto& [name, zone] : run.zones)
        zone->SetLayer(step % 10 < 4 ? run.quiet : 0);
}
// The zones around it are built again, larger and smaller by turns.
void ZonesAreRebuilt(int step, Course& run) {
    if (step % 6 != 0) return;
    for (auto& [name, zone] : run.zones)
        zone->GetComponent<engine::BoxCollider>()->SetSize(step % 12 == 0 ? Vec2{1.4f, 1} : Vec2{1, 1});
}
// The zones' colliders are switched off for a few steps and on again.
void ZonesAreSwitchedOffAndOn(int step, Course& run) {
    for (auto& [name, zone] : run.zones)
        zone->GetComponent<engine::BoxCollider>()->SetEnabled(step % 11 >= 3);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunnerPastTriggers,
    ::testing::Combine(::testing::Values(Pace{"walking", 2.5f}, Pace{"dashing", 20}),
                       ::testing::Values(RunCase{"zones_at_rest", NoChange},
                                         RunCase{"zones_appear_ahead_of_it", ZonesAppearAheadOfIt},
                                         RunCase{"zones_ahead_of_it_are_destroyed",
                                                 ZonesAheadOfItAreDestroyed},
                                         RunCase{"a_zone_is_put_in_its_way", AZoneIsPutInItsWay},
                                         RunCase{"zones_change_layer", ZonesChangeLayer},
                                         RunCase{"zones_are_rebuilt", ZonesAreRebuilt},
                                         RunCase{"zones_are_switched_off_and_on", ZonesAreSwitchedOffAndOn})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace embers::test
