// The lockable and turning platforms: moved only by a player on top, carrying it exactly, returning,
// locked by triggers; and the turning platform's directions and the sliding block.

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "game/mechanics/effect_move_square.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"
#include "tests/game/mechanics/mechanics_fixture.hpp"

namespace embers::test {
namespace {

// Runs table-driven suites and two single tests on platforms and blocks that the fixture's Place
// sets up before they wake. A ride or slide row holds settings and a script of words; the test
// body turns each word into teleports, input, a TakeEffect call or timed frames, then compares the
// final displacement and state with the row. The steps of a script act on one object in order, so
// each begins where the last one left it. Turn rows instead list the direction expected after each
// TakeEffect.
struct RideCase {
    const char* name;
    bool vertical;
    engine::Vec2 at;  // where the platform starts
    // Runs after the shared defaults in Platform(), so a row names only the settings it changes;
    // null keeps them all.
    std::function<void(LockablePlatform&)> tune;
    // In order: "ride S" (stand on it for S seconds), "off" (step down far away), "wait S", "lock" (another
    // trigger's TakeEffect), "side" (press against its side for a second), "below" (jump into it from
    // underneath).
    std::vector<std::string> script;
    // In world units, with the sign of the axis: y for a vertical platform, x for a horizontal
    // one.
    float expected;  // how far along its axis from its start it ends
    bool atTarget;
    // At 1 no parent is created at all, so the platform stays a root object.
    float scale = 1;  // the platform's parent's scale
};

class RiddenPlatforms : public MechanicsTest, public ::testing::WithParamInterface<RideCase> {
protected:
    // Places the platform of the current row with common numbers: 3 units at speed 1 out, speed 2
    // back after 0.5 s. The expected distances in the table are worked out from these, so changing
    // one here means recomputing the rows.
    LockablePlatform& Platform() {
        const RideCase& c = GetParam();
        engine::SceneObject* parent = nullptr;
        if (c.scale != 1) {
            parent = game.World().CreateObject("parent");
            parent->SetLocalScale({c.scale, c.scale, 1});
        }
        std::string prefab = c.vertical ? "VerticalLockablePlatform" : "HorizontalLockablePlatform";
        auto tune = [&](LockablePlatform& p) {
            p.distance = 3;
            p.speed = 1;
            p.ifBack = false;
            p.backTime = 0.5f;
            p.baskSpeed = 2;
            if (parent) {
                p.Owner().SetParent(parent, false);
                // Dividing by the parent's scale keeps the world start at c.at whatever the scale
                // is. The distance and speed are left alone, as the scaled row is there to show
                // that they count in local units.
                p.Owner().SetLocalPosition({c.at.x / c.scale, c.at.y / c.scale, 0});
            }
            // Has to come last, or the defaults above would overwrite what the row sets, such as
            // ifBack.
            if (c.tune) c.tune(p);
        };
        if (c.vertical) return Place<VerticalLockablePlatform>(prefab, c.at, tune);
        return Place<HorizontalLockablePlatform>(prefab, c.at, tune);
    }
};

TEST_P(RiddenPlatforms, MoveOnlyUnderAPlayerOnTopAndCarryItExactly) {
    const RideCase& c = GetParam();
    LockablePlatform& platform = Platform();
    engine::SceneObject& object = platform.Owner();
    game.Frames(1);
    // Read after the first frame and before any step, as the origin for the expected displacement.
    const engine::Vec3 start = object.Position();
    auto along = [&](engine::Vec3 v) { return c.vertical ? v.y : v.x; };
    for (const std::string& step : c.script) {
        if (step.rfind("ride", 0) == 0) {
            // Put down resting on the top surface, so that the ride starts with the next physics step.
            engine::Vec3 top = object.Position();
            // 0.25 is half the platform's height and grows with the parent: at scale 2 the
            // player's centre goes 0.5 + 0.615 above the platform's centre.
            Teleport(top.x, top.y + 0.25f * c.scale + kPlayerRest);
            game.Frames(6);
            // Taken only after the six settling frames, so that the small gap left by the landing
            // does not count as drift.
            engine::Vec3 offset = Position() - object.Position();
            float drift = 0;
            // Starts at 6 because the settling frames belong to the ride: "ride 1" is 120 frames
            // in all, 114 of them measured.
            for (int i = 6; i < static_cast<int>(std::stof(step.substr(5)) * 120); ++i) {
                game.Frames(1);
                engine::Vec3 now = Position() - object.Position();
                // Keeps the worst deviation on either axis over the whole ride, so a lag that is
                // made up again later still fails.
                drift = std::max({drift, std::abs(now.x - offset.x), std::abs(now.y - offset.y)});
            }
            // At speed 1 the platform moves 0.02 in a physics step, so a rider even one step
            // behind is five times over this limit.
            EXPECT_LT(drift, 0.004f) << step << ": carried by exactly the platform's displacement";
        } else if (step == "off") {
            // On the floor, 20 units from the platforms, which all start near x = 0; the two
            // frames let the platform notice that its rider has gone.
            Teleport(-20);
            game.Frames(2);
        } else if (step == "lock") {
            // Toggles the lock: a second "lock" in the same script opens it again.
            platform.TakeEffect();
        } else if (step == "side") {
            // 1.5 is half the platform's width. The player reaches 0.28 to each side, so 0.35
            // leaves a gap of 0.07 and the contact comes from walking, not from being placed
            // inside.
            Teleport(object.Position().x - 1.5f * c.scale - 0.35f);
            Land();
            Move(1);
            game.Frames(120);
            Move(0);
        } else if (step == "below") {
            // Starts on the floor straight below the platform; landing first matters because the
            // jump is made from the ground.
            Teleport(object.Position().x);
            Land();
            controller->OnJump();
            game.Frames(120);
        } else {
            // Any step not matched above ends up here and is read as "wait S", with the number
            // starting at the sixth character.
            game.Frames(static_cast<int>(std::stof(step.substr(5)) * 120));
        }
    }
    // A ride starts with the first physics step on top: up to a step's worth short.
    EXPECT_NEAR(along(object.Position() - start), c.expected, 0.05f);
    // Being at the target is a state, not a position: it holds through the way back and ends at
    // the start. The row locked during its return therefore expects true at 1.8.
    EXPECT_EQ(platform.AtAimPosition(), c.atTarget);
}

INSTANTIATE_TEST_SUITE_P(
    Rides, RiddenPlatforms,
    ::testing::Values(
        RideCase{"touched_at_a_side_stays", false, {0, -0.5f}, nullptr, {"side"}, 0, false},
        RideCase{"bumped_from_below_stays", true, {0, 1.8f}, nullptr, {"below"}, 0, false},
        // distance 3 at speed 1: three seconds of riding, then exactly on the target.
        RideCase{"three_seconds_to_the_target", true, {0, 0}, nullptr, {"ride 2.9"}, 2.9f, false},
        RideCase{"arrives_exactly", true, {0, 0}, nullptr, {"ride 3.1"}, 3, true},
        RideCase{"left_after_a_second_stays", true, {0, 0}, nullptr, {"ride 1", "off", "wait 1"}, 1, false},
        RideCase{"left_after_a_second_returns_at_once",
                 true,
                 {0, 0},
                 [](LockablePlatform& p) { p.ifBackImmidiately = true; },
                 {"ride 1", "off", "wait 0.6"},
                 0,
                 false},
        RideCase{
            "ridden_on_after_leaving_goes_on", false, {0, 0}, nullptr, {"ride 1", "off", "ride 1"}, 2, false},
        // With ifBack it waits backTime at the target, then returns at baskSpeed (2 units a second).
        RideCase{"returns_after_its_back_time",
                 true,
                 {0, 0},
                 [](LockablePlatform& p) { p.ifBack = true; },
                 {"ride 3.1", "off", "wait 0.5", "wait 1.8"},
                 0,
                 false},
        RideCase{"locked_during_the_return_freezes",
                 true,
                 {0, 0},
                 [](LockablePlatform& p) { p.ifBack = true; },
                 {"ride 3.1", "off", "wait 1.0", "lock", "wait 2"},
                 1.8f,
                 true},
        RideCase{"unlocked_goes_on_returning",
                 true,
                 {0, 0},
                 [](LockablePlatform& p) { p.ifBack = true; },
                 {"ride 3.1", "off", "wait 1.0", "lock", "wait 1", "lock", "wait 2"},
                 0,
                 false},
        RideCase{"without_if_back_stays_at_the_target",
                 false,
                 {0, 0},
                 nullptr,
                 {"ride 3.1", "off", "wait 3", "ride 1"},
                 3,
                 true},
        RideCase{"locked_ignores_its_rider",
                 false,
                 {0, 0},
                 [](LockablePlatform& p) { p.Lock = true; },
                 {"ride 1"},
                 0,
                 false},
        // Under a parent of scale 2 every local unit is two in the world; the rider gets the world move.
        RideCase{"under_a_scaled_parent", false, {0, 0}, nullptr, {"ride 1.5"}, 3, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// One turning platform's settings and the outcome of successive turns.
struct TurnCase {
    const char* name;
    // Numbered as in allowed: 0 left, 1 up, 2 right, 3 down. Clockwise counts up and anticlockwise
    // counts down, both wrapping round.
    int direction;
    bool anticlockwise;
    std::array<bool, 4> allowed;  // left, up, right, down
    std::vector<int> turns;       // the direction after each turn
    // Over the whole test, from placing the platform to the last turn, not per turn.
    int warnings;
};

class TurningPlatforms : public MechanicsTest, public ::testing::WithParamInterface<TurnCase> {};

// Turns without a rider, so the platform stays at its start and each aim can be checked as that
// start plus one moveDistance.
TEST_P(TurningPlatforms, TurnToTheNextAllowedDirectionAndAimThere) {
    const TurnCase& c = GetParam();
    // Created before the platform, because the warning about having no allowed direction comes
    // while it is set up.
    LogCapture log;
    auto& platform =
        Place<NonTimelyMobilePlatform>("TurningPlatform", {0, 2}, [&](NonTimelyMobilePlatform& p) {
            p.direction = c.direction;
            p.anticlockwiseDirection = c.anticlockwise;
            p.canLeft = c.allowed[0];
            p.canUp = c.allowed[1];
            p.canRight = c.allowed[2];
            p.canDown = c.allowed[3];
        });
    game.Frames(1);
    const engine::Vec3 start = platform.StartPosition();
    // Indexed by direction, so the order must match the numbering left, up, right, down.
    const engine::Vec3 aims[] = {{-platform.moveDistance, 0, 0},
                                 {0, platform.moveDistance, 0},
                                 {platform.moveDistance, 0, 0},
                                 {0, -platform.moveDistance, 0}};
    for (size_t i = 0; i < c.turns.size(); ++i) {
        platform.TakeEffect();
        EXPECT_EQ(platform.direction, c.turns[i]) << "turn " << i + 1;
        engine::Vec3 aim = c.turns[i] >= 0 && c.turns[i] < 4 ? start + aims[c.turns[i]] : start;
        EXPECT_TRUE(engine::ApproximatelyEqual(platform.AimPosition(), aim)) << "turn " << i + 1;
    }
    EXPECT_EQ(log.Count("TurningPlatform没有允许的方向"), c.warnings);
}

// Skipping: from left (0), up is not allowed, so the first turn gives 2, then 3, 0, and again 2.
// Wrapping: 7 counts as 3, and the next clockwise is 0; -1 also counts as 3, and the next
// anticlockwise is 2.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurningPlatforms,
    ::testing::Values(TurnCase{"clockwise_from_up", 1, false, {true, true, true, true}, {2, 3, 0, 1}, 0},
                      TurnCase{"anticlockwise_from_up", 1, true, {true, true, true, true}, {0, 3, 2}, 0},
                      TurnCase{
                          "skips_what_is_not_allowed", 0, false, {true, false, true, true}, {2, 3, 0, 2}, 0},
                      TurnCase{"only_one_direction", 2, false, {false, false, true, false}, {2, 2}, 0},
                      // Reported once the level is built, and the turn keeps the direction.
                      TurnCase{"none_allowed", 1, false, {false, false, false, false}, {1, 1}, 1},
                      // A direction out of range is wrapped round the four.
                      TurnCase{"out_of_range", 7, false, {true, true, true, true}, {0, 1}, 0},
                      TurnCase{"negative", -1, true, {true, true, true, true}, {2, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one platform through a full trip to the right and back, then a trip down, to show that a
// turn made at the start redirects the next ride.
TEST_F(TurningPlatforms, RideTowardsTheNewDirectionAfterATurnAndAlwaysReturn) {
    auto& platform =
        Place<NonTimelyMobilePlatform>("TurningPlatform", {0, 3}, [](NonTimelyMobilePlatform& p) {
            p.direction = 2;
            p.moveDistance = 2;
            p.speed = 2;
            p.backTime = 0.5f;
            p.baskSpeed = 4;
        });
    engine::SceneObject& object = platform.Owner();
    game.Frames(1);
    const engine::Vec3 start = object.Position();
    Teleport(start.x, start.y + 0.25f + kPlayerRest);
    // 1.25 s: the 2 units take 1 s at speed 2, and the remaining quarter second is shorter than
    // backTime, so the platform is still at its target when checked.
    game.Frames(150);
    EXPECT_TRUE(engine::ApproximatelyEqual(object.Position(), start + engine::Vec3{2, 0, 0})) << "right";
    Teleport(-20);
    // Again 1.25 s, enough for the 0.5 s wait and the 0.5 s back at speed 4.
    game.Frames(150);
    EXPECT_TRUE(engine::ApproximatelyEqual(object.Position(), start)) << "always returns";
    platform.TakeEffect();  // now down
    game.Frames(2);
    Teleport(start.x, start.y + 0.25f + kPlayerRest);
    game.Frames(150);
    EXPECT_NEAR(object.Position().y, start.y - 2, 1e-4f) << "down";
}

TEST_F(TurningPlatforms, ShowTheirDirectionAndTheLockablesTheirLock) {
    auto& turner =
        Place<NonTimelyMobilePlatform>("TurningPlatform", {0, 3}, [](auto& p) { p.direction = 2; });
    auto& lockable = Place<HorizontalLockablePlatform>("HorizontalLockablePlatform", {6, 3});
    engine::SceneObject* arrow = turner.Owner().FindInChildren("arrow");
    auto* lock = lockable.Owner().FindInChildren("lock", true)->GetComponent<engine::SpriteRenderer>();
    game.Frames(1);
    EXPECT_FLOAT_EQ(arrow->LocalRotation(), 0) << "right";
    EXPECT_FALSE(lock->visible);
    turner.TakeEffect();
    lockable.TakeEffect();
    game.Frames(1);
    // Angles stay within a full turn: a quarter turn clockwise from 0 reads 270, not -90.
    EXPECT_FLOAT_EQ(arrow->LocalRotation(), 270) << "down";
    EXPECT_TRUE(lock->visible) << "locked";
}

// One sliding block's settings, its script and where it ends.
struct SlideCase {
    const char* name;
    float moveDistance;
    bool moveX;
    bool ifBack;
    std::vector<std::string> script;  // "trigger", "wait S"
    engine::Vec2 expected;            // from the start
    // Stays true after the block has slid back; a new trigger on the way back clears it.
    bool arrived;
};

class SlidingBlocks : public MechanicsTest, public ::testing::WithParamInterface<SlideCase> {};

// Speed 2 out, speed 1 back and a stay of 0.5 s are common to all rows, and the expected positions
// depend on them.
TEST_P(SlidingBlocks, SlideTheirDistanceWhenTriggeredAndBackWhenAsked) {
    const SlideCase& c = GetParam();
    auto& block = Place<EffectMoveSquare>("SlideBlock", {-10, 3}, [&](EffectMoveSquare& b) {
        b.moveDistance = c.moveDistance;
        b.moveX = c.moveX;
        b.ifBack = c.ifBack;
        b.speed = 2;
        b.BackSpped = 1;
        b.stayTime = 0.5f;
    });
    game.Frames(1);
    const engine::Vec3 start = block.Owner().Position();
    for (const std::string& step : c.script) {
        if (step == "trigger") {
            block.TakeEffect();
        } else {
            // The cast drops part frames: "wait 0.02" is 2.4 frames and runs 2.
            game.Frames(static_cast<int>(std::stof(step.substr(5)) * 120));
        }
    }
    engine::Vec3 moved = block.Owner().Position() - start;
    // On a target or the start exactly; part-way, to within a frame of its motion.
    float tolerance = c.arrived || c.expected == engine::Vec2{} ? 1e-4f : 0.02f;
    // A frame at speed 2 covers 0.0167, which the 0.02 allowed part-way just takes in.
    EXPECT_NEAR(moved.x, c.expected.x, tolerance);
    EXPECT_NEAR(moved.y, c.expected.y, tolerance);
    EXPECT_EQ(block.HasArrive(), c.arrived);
}

// Triggered again on the way back: the block arrives at 1 s, stays until 1.5 s and by 2 s has slid
// back to 1.5; 0.1 s at speed 2 then brings it to 1.7. Left alone with ifBack, the round trip
// takes 1 + 0.5 + 2 = 3.5 s, inside the 4 s waited.
INSTANTIATE_TEST_SUITE_P(
    Slides, SlidingBlocks,
    ::testing::Values(
        SlideCase{"untriggered_stays", 2, true, false, {"wait 2"}, {0, 0}, false},
        SlideCase{"down_two_exactly", -2, false, false, {"trigger", "wait 1.5"}, {0, -2}, true},
        SlideCase{"zero_arrives_at_once", 0, true, false, {"trigger", "wait 0.02"}, {0, 0}, true},
        SlideCase{"without_if_back_ignores_later_triggers",
                  2,
                  true,
                  false,
                  {"trigger", "wait 1.5", "trigger", "wait 2"},
                  {2, 0},
                  true},
        SlideCase{"with_if_back_returns_after_its_stay", 2, true, true, {"trigger", "wait 4"}, {0, 0}, true},
        // Sliding back at 1 unit a second, triggered again: heads for the target from where it is.
        SlideCase{"with_if_back_triggered_again_on_the_way_back",
                  2,
                  true,
                  true,
                  {"trigger", "wait 2", "trigger", "wait 0.1"},
                  {1.7f, 0},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace embers::test
