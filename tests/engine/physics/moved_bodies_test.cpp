#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/physics/physics_world.hpp"
#include "tests/engine/physics/contact_journal.hpp"

namespace embers::test {
namespace {

using engine::BodyType;
using engine::Vec2;

// How level mechanics move themselves: by setting their position, with or without a kinematic body.
struct MoverCase {
    const char* name;
    // Empty makes Box add no Rigidbody2D, so the object has only its collider.
    std::optional<BodyType> body;
};

// PhysicsScenario is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CodeMovedBodies : public PhysicsScenario, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(CodeMovedBodies, ReportContactsWithStaticGround) {
    auto* ground = Box("ground", {0, -0.5f}, {10, 1});
    auto* platform = Box("platform", {0, 2}, {2, 0.5f}, GetParam().body);
    auto* groundLog = Journal(ground);
    auto* platformLog = Journal(platform);
    Settle();

    // Sinks by 0.05 a step until it sits on the ground (its bottom at y = 0), like a pulley platform.
    while (platform->Position().y > 0.25f + 1e-4f) {
        // The last move is clamped to the remaining gap, so the platform ends flush with the
        // ground, not inside it. The 1e-4 in the loop condition ends the loop despite float
        // rounding.
        platform->Translate({0, -std::min(0.05f, platform->Position().y - 0.25f), 0});
        Steps(1);
    }
    Steps(5);  // resting: the contact must go on although nothing moves
    ASSERT_EQ(platformLog->Story(), (std::vector<std::string>{"collision-enter", "collision-stay"}));
    EXPECT_EQ(groundLog->Story(), platformLog->Story());
    EXPECT_GE(platformLog->Count("collision-stay"), 5);
    // The normal points from the other object towards the receiver, so one touch gives the two
    // journals opposite signs.
    EXPECT_GT(platformLog->Last("collision-enter")->normal.y, 0)
        << "the ground touches the platform's bottom";
    EXPECT_LT(groundLog->Last("collision-enter")->normal.y, 0) << "the platform touches the ground's top";
    EXPECT_NEAR(platform->Position().y, 0.25f, 1e-5f) << "nothing pushes a code-moved body";

    platform->Translate({0, 1, 0});
    Steps(1);
    EXPECT_EQ(platformLog->events.back().what, "collision-exit");
    EXPECT_EQ(groundLog->events.back().what, "collision-exit");
}

TEST_P(CodeMovedBodies, KeepTouchingARiderEveryStepWhileMovingUpAndDown) {
    auto* platform = Box("platform", {0, 0}, {3, 0.5f}, GetParam().body);
    auto* player = Box("player", {0, 0.75f}, {0.8f, 1}, BodyType::Dynamic);
    auto* playerLog = Journal(player);
    Settle();
    Steps(5);
    // Stays from settling are subtracted later, leaving just the 2 x 50 moving steps.
    int before = playerLog->Count("collision-stay");

    // One world unit per second up, then down, as the swinging platforms move.
    for (float dy : {0.02f, -0.02f}) {
        for (int i = 0; i < 50; ++i) {
            platform->Translate({0, dy, 0});
            Steps(1);
        }
    }
    EXPECT_EQ(playerLog->Story(), (std::vector<std::string>{"collision-enter", "collision-stay"}));
    EXPECT_EQ(playerLog->Count("collision-stay") - before, 100) << "one stay per step, no gap";
    EXPECT_NEAR(player->Position().y - platform->Position().y, 0.75f, 0.03f) << "the rider stays on top";
}

TEST_P(CodeMovedBodies, MeetTriggersAndSolidsThatDoNotMove) {
    auto* wall = Box("wall", {5, 0}, {1, 3});
    auto* zone = Box("zone", {2, 0}, {1, 3}, std::nullopt, true);
    auto* bullet = Box("bullet", {0, 0}, {0.25f, 0.25f}, GetParam().body, true);
    auto* bulletLog = Journal(bullet);
    auto* wallLog = Journal(wall);
    Settle();
    // 60 moves of 0.1 take the bullet to x = 6, past the zone (1.5 to 2.5) and the wall's far side
    // at 5.5, so both exits are seen.
    for (int i = 0; i < 60; ++i) {
        bullet->Translate({0.1f, 0, 0});
        Steps(1);
    }
    // The zone first (entered and left), then the wall, which the bullet, a trigger, passes into.
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& e : bulletLog->events) {
        if (e.what != "trigger-stay") seen.emplace_back(e.what, e.other);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"trigger-enter", "zone"},
                                                                      {"trigger-exit", "zone"},
                                                                      {"trigger-enter", "wall"},
                                                                      {"trigger-exit", "wall"}}));
    // The wall is solid, yet gets trigger callbacks because the bullet is a trigger.
    EXPECT_EQ(wallLog->Story(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
    (void)zone;
}

INSTANTIATE_TEST_SUITE_P(Movers, CodeMovedBodies,
                         ::testing::Values(MoverCase{"without_body", std::nullopt},
                                           MoverCase{"kinematic", BodyType::Kinematic},
                                           MoverCase{"static_body", BodyType::Static}),
                         [](const auto& info) { return std::string(info.param.name); });

// A platform moved by code sweeps along a row of blocks at rest while the blocks around it change: its
// contacts in every step are those of the boxes' overlap in that step. Moving shapes keep the shapes at
// rest near them; each case changes what they keep, again and again, so that some change falls soon
// after the platform last looked around it.
struct Sweep {
    std::map<std::string, engine::SceneObject*> blocks;
    std::function<engine::SceneObject*(const std::string& name, float x)> make;
    std::function<void(engine::SceneObject*)> destroy;
    // Where the platform's centre is in step `step` (it moves 0.05 a step from 0).
    static float PlatformAt(int step) { return 0.05f * static_cast<float>(step); }
};

struct SweepCase {
    const char* name;
    std::function<void(int step, Sweep& sweep)> change;  // called before each step (from 1)
};

class SweepingPlatforms : public PhysicsScenario,
                          public ::testing::WithParamInterface<std::tuple<MoverCase, SweepCase>> {};

TEST_P(SweepingPlatforms, TouchWhatTheyOverlapInEveryStep) {
    const auto& [mover, sweepCase] = GetParam();
    auto* platform = Box("platform", {0, 0}, {1, 1}, mover.body);
    auto* log = Journal(platform);
    Sweep sweep;
    sweep.make = [&](const std::string& name, float x) {
        return sweep.blocks[name] = Box(name, {x, 0}, {1, 1});
    };
    sweep.destroy = [&](engine::SceneObject* block) {
        std::erase_if(sweep.blocks, [&](const auto& entry) { return entry.second == block; });
        world.Destroy(block);
    };
    for (int x : {3, 6, 9})
        sweep.make("block" + std::to_string(x), static_cast<float>(x));
    Settle();
    for (int step = 1; step <= 220; ++step) {
        sweepCase.change(step, sweep);
        platform->Translate({0.05f, 0, 0});
        Steps(1);
        const std::set<std::string> heard = log->TouchingIn(steps, "collision");
        for (const auto& [name, block] : sweep.blocks) {
            // Unit boxes: they touch while their centres are less than 1 apart on both axes. Steps within
            // a skin of that are not judged.
            const engine::Vec3 d = block->Position() - platform->Position();
            const float apart = std::max(std::abs(d.x), std::abs(d.y));
            if (std::abs(apart - 1) < 0.03f) continue;
            EXPECT_EQ(heard.count(name), apart < 1 ? 1u : 0u)
                << name << " at " << block->Position().x << "," << block->Position().y << ", platform at "
                << platform->Position().x << ", step " << step;
        }
    }
}

// The changes, each made again and again.
void NoChange(int, Sweep&) {}
// Two moving shapes meet: neither keeps the other.
void AnotherPlatformComesTowardsIt(int, Sweep& sweep) {
    sweep.blocks["block9"]->Translate({-0.04f, 0, 0});
}
// A block at rest goes elsewhere and stays there: the platform kept its old box.
void ABlockIsPutInItsWay(int step, Sweep& sweep) {
    if (step % 7 == 0) sweep.blocks["block9"]->SetPosition({Sweep::PlatformAt(step) + 1.2f, 0, 0});
}
void ABlockRunsAheadOfItAndWaits(int step, Sweep& sweep) {
    if (step % 11 < 3) sweep.blocks["block9"]->SetPosition({Sweep::PlatformAt(step) + 1.3f, 0, 0});
}
void BlocksAppearAheadOfIt(int step, Sweep& sweep) {
    if (step % 13 == 0) sweep.make("new" + std::to_string(step), Sweep::PlatformAt(step) + 1.15f);
}
// The platform kept the destroyed block's shape; nothing else changes for a few steps.
void BlocksAheadOfItAreDestroyed(int step, Sweep& sweep) {
    if (step % 9 == 0) sweep.destroy(sweep.blocks["ahead" + std::to_string(step - 5)]);
    if (step % 9 == 4) sweep.make("ahead" + std::to_string(step), Sweep::PlatformAt(step) + 1.1f);
}
void ABlockItTouchesIsLiftedAwayAndBack(int step, Sweep& sweep) {
    const float x = Sweep::PlatformAt(step) + 0.6f;
    if (step % 10 == 0) sweep.blocks["block3"]->SetPosition({x, 5, 0});
    if (step % 10 == 3) sweep.blocks["block3"]->SetPosition({x, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, SweepingPlatforms,
    ::testing::Combine(
        ::testing::Values(MoverCase{"without_body", std::nullopt},
                          MoverCase{"kinematic", BodyType::Kinematic}),
        ::testing::Values(SweepCase{"blocks_at_rest", NoChange},
                          SweepCase{"another_platform_comes_towards_it", AnotherPlatformComesTowardsIt},
                          SweepCase{"a_block_is_put_in_its_way", ABlockIsPutInItsWay},
                          SweepCase{"a_block_runs_ahead_of_it_and_waits", ABlockRunsAheadOfItAndWaits},
                          SweepCase{"blocks_appear_ahead_of_it", BlocksAppearAheadOfIt},
                          SweepCase{"blocks_ahead_of_it_are_destroyed", BlocksAheadOfItAreDestroyed},
                          SweepCase{"a_block_it_touches_is_lifted_away_and_back",
                                    ABlockItTouchesIsLiftedAwayAndBack})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace embers::test
