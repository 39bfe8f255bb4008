// The swinging platforms: their bounds, their speed in game time, and how they carry the player.

#include <gtest/gtest.h>

#include "game/core/change_game_scale.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/mechanics/left_right_trick.hpp"
#include "game/mechanics/up_down_trick.hpp"
#include "tests/game/mechanics/mechanics_fixture.hpp"

namespace embers::test {
namespace {

// Checks swinging platforms of both axes at two frame lengths, then how a rider fares against a
// wall and at a platform's side. The parameterized tests step the world directly with the row's
// frame length, so the same distances must come out at 120 and at 50 frames a second. TakeEffect
// freezes a swing and, called again, sets it going, which the rider tests use to control when the
// motion starts.
struct SwingCase {
    const char* name;
    bool vertical;
    float frame;  // seconds of real time per frame
};

class Swings : public MechanicsTest, public ::testing::WithParamInterface<SwingCase> {
protected:
    // Swings 1 unit each way in 2 s (1 unit per second), from (0, 1).
    EffectObject& Swing() {
        // The period is one crossing from bound to bound, here 2 units in 2 s. From the middle,
        // the first bound comes after 1 s, the other after 3 s, and the start again after 4 s.
        if (GetParam().vertical) {
            return Place<UpDownTrick>("SwingUpDown", {0, 1}, [](UpDownTrick& s) {
                s.period = 2;
                s.upDistance = 1;
                s.downDistance = 1;
            });
        }
        return Place<LeftRightTrick>("SwingLeftRight", {0, 1}, [](LeftRightTrick& s) {
            s.period = 2;
            s.leftDistance = 1;
            s.rightDistance = 1;
        });
    }
    float Along(engine::Vec3 v) const { return GetParam().vertical ? v.y : v.x; }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            game.World().Step(GetParam().frame);
    }
    // Rounds to the nearest frame, as the division may fall just below a whole number: 0.5 s is 60
    // frames at 120 a second and 25 at 50.
    int FramesFor(float seconds) const { return static_cast<int>(seconds / GetParam().frame + 0.5f); }
};

TEST_P(Swings, ReachEachBoundExactlyAndNeverPassIt) {
    engine::SceneObject& platform = Swing().Owner();
    float start = Along(platform.Position());
    // The left swing starts leftwards, the vertical one upwards: towards the first bound.
    float first = GetParam().vertical ? start + 1 : start - 1;
    float second = GetParam().vertical ? start - 1 : start + 1;
    float low = start;
    float high = start;
    int onFirst = 0;
    int onSecond = 0;
    // Slightly more than the 4 s of a full cycle, so both bounds are reached once.
    for (int i = 0; i < FramesFor(4.1f); ++i) {
        Run(1);
        float at = Along(platform.Position());
        low = std::min(low, at);
        high = std::max(high, at);
        // Compared exactly on purpose: a platform that turned just short of the bound or beyond it
        // would never be counted.
        onFirst += at == first;
        onSecond += at == second;
    }
    EXPECT_FLOAT_EQ(low, start - 1);
    EXPECT_FLOAT_EQ(high, start + 1);
    EXPECT_GE(onFirst, 1) << "ends a frame exactly on the bound";
    EXPECT_GE(onSecond, 1);
    EXPECT_LE(onFirst, 2) << "and moves back from the next frame on";
}

// Both stretches lie on the way to the first bound, 0.5 + 0.2 = 0.7 of 1 unit, so no reversal
// shortens the measured distance.
TEST_P(Swings, MoveOneUnitPerSecondOfGameTimeAndHalfThatAtHalfTimeScale) {
    engine::SceneObject& platform = Swing().Owner();
    float start = Along(platform.Position());
    Run(FramesFor(0.5f));
    EXPECT_NEAR(std::abs(Along(platform.Position()) - start), 0.5f, 0.02f);
    GameRootArchitecture::Interface().Send(ChangeGameScale(0.5f));
    float slowed = Along(platform.Position());
    // 0.4 s of real time at half scale is 0.2 s of game time, hence 0.2 units.
    Run(FramesFor(0.4f));
    EXPECT_NEAR(std::abs(Along(platform.Position()) - slowed), 0.2f, 0.02f);
}

TEST_P(Swings, CarryThePlayerOnTopByExactlyTheirDisplacement) {
    EffectObject& swing = Swing();
    engine::SceneObject& platform = swing.Owner();
    Teleport(0.2f, 1.95f);
    Land();
    // Measured once the player has settled, so the drop onto the platform is not taken for drift.
    engine::Vec3 offset = Position() - platform.Position();
    engine::Vec3 before = platform.Position();
    float drift = 0;
    // Longer than the 2 s between bounds, so the ride includes a reversal, yet not the full 4 s
    // cycle, after which the platform would be back in place and the check that it moved would
    // fail.
    for (int i = 0; i < FramesFor(3); ++i) {
        Run(1);
        engine::Vec3 now = Position() - platform.Position();
        drift = std::max({drift, std::abs(now.x - offset.x), std::abs(now.y - offset.y)});
    }
    EXPECT_GT((platform.Position() - before).Magnitude(), 0.5f) << "the platform did move";
    // At 1 unit per second even the shorter frame moves the platform 0.0083, so a rider one frame
    // late exceeds this.
    EXPECT_LT(drift, 0.004f) << "the rider keeps its place on the platform: no sinking, floating or lag";
    EXPECT_TRUE(controller->onGrounded);

    // Frozen, the platform stays and so does its rider.
    swing.TakeEffect();
    engine::Vec3 held = Position();
    Run(FramesFor(1));
    EXPECT_LT((Position() - held).Magnitude(), 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Swings,
                         ::testing::Values(SwingCase{"left_right_120fps", false, 1 / 120.0f},
                                           SwingCase{"left_right_50fps", false, 0.02f},
                                           SwingCase{"up_down_120fps", true, 1 / 120.0f},
                                           SwingCase{"up_down_50fps", true, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

using SwingRiders = MechanicsTest;

// The player's right side starts at 1.2 + 0.28 = 1.48. At 3 units per second the platform brings
// it to the wall within 0.2 s and then has to slide on beneath it.
TEST_F(SwingRiders, AreHeldByAWallInsteadOfBeingPushedIntoIt) {
    Place<LeftRightTrick>("SwingLeftRight", {0, 1}, [](LeftRightTrick& s) {
        s.period = 1;
        s.leftDistance = 0;
        s.rightDistance = 3;
        s.TakeEffect();  // still, until the rider is on
    });
    // A ledge whose face is at x = 2, above the platform's top.
    engine::SceneObject* wall = Block({2.5f, 3}, {1, 3}, "wall");
    (void)wall;
    Teleport(1.2f, 1.95f);
    Land();
    // Looked up by name, the template's own; this second TakeEffect undoes the one made while
    // placing it.
    auto& swing = *game.World().Find("SwingLeftRight")->GetComponent<LeftRightTrick>();
    swing.TakeEffect();
    float right = 0;
    for (int i = 0; i < 150; ++i) {
        game.Frames(1);
        // 0.28 is half the player's width. Keeping the maximum makes the result independent of the
        // platform's way back, which begins within these 150 frames.
        right = std::max(right, Position().x + 0.28f);
    }
    EXPECT_LE(right, 2.0f + 0.01f) << "the player's right side stays out of the wall";
    EXPECT_GT(right, 2.0f - 0.05f) << "it was carried up to the wall";
    EXPECT_TRUE(controller->onGrounded);
}

TEST_F(SwingRiders, AreLiftedOnlyFromTheTopSurface) {
    // Just above the floor, rising 2 units a second.
    Place<UpDownTrick>("SwingUpDown", {0, -0.7f}, [](UpDownTrick& s) {
        s.period = 1;
        s.upDistance = 2;
        s.downDistance = 0;
    });
    // Beside the platform, pressing against its side: not lifted.
    Teleport(-1.8f);
    Land();
    Move(1);
    // Half a second of pushing, during which the platform covers 1 unit, far more than the margin
    // checked below.
    game.Frames(60);
    Move(0);
    // Standing on the floor puts the centre at -1 + 0.615 = -0.385, so the limit leaves less than
    // 0.09 for any lift.
    EXPECT_LT(Position().y, -0.3f) << "a player pressing against a side stays on the floor";
}

}  // namespace
}  // namespace embers::test
