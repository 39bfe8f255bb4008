// PlayerState: the health range and the reset between levels.

#include <gtest/gtest.h>

#include <climits>

#include "game/core/game_events.hpp"
#include "tests/game/core/game_architecture_fixture.hpp"
#include "tests/support/event_recorder.hpp"

namespace {

using core_test::GameArchitectureTest;

struct ClampCase {
    int given;
    int stored;
};

class HealthClamping : public GameArchitectureTest, public ::testing::WithParamInterface<ClampCase> {};

// The recorder is attached before the call, so SetHealth must stay silent even when it changes or
// limits the value; announcing is left to the commands.
TEST_P(HealthClamping, StoresTheValueLimitedToTheHealthRangeAndPublishesNothing) {
    embers::test::EventRecorder<embers::HealthChangeEvent> changes(Arch());

    Player().SetHealth(GetParam().given);

    EXPECT_EQ(Player().GetHealth(), GetParam().stored);
    EXPECT_EQ(changes.Count(), 0u);
}

// The rows take both sides of each limit: -1, 0 and 1 give 0, 0 and 1, while 99, 100 and 101 give
// 99, 100 and 100. The int extremes must be limited in the same way.
INSTANTIATE_TEST_SUITE_P(Values, HealthClamping,
                         ::testing::Values(ClampCase{-5, 0}, ClampCase{150, 100}, ClampCase{42, 42},
                                           ClampCase{0, 0}, ClampCase{100, 100}, ClampCase{-1, 0},
                                           ClampCase{101, 100}, ClampCase{1, 1}, ClampCase{99, 99},
                                           ClampCase{INT_MIN, 0}, ClampCase{INT_MAX, 100}));

TEST_F(GameArchitectureTest, ResetRestoresHealthAndPositionAndEmptiesTheSameBackPack) {
    embers::test::EventRecorder<embers::HealthChangeEvent> changes(Arch());
    Player().SetHealth(30);
    Player().SetPosition({4.5f, -2});
    Player().SetScene("Level2");
    // An entry at 0 still makes the map non-empty, so the reset has to remove the keys and not
    // just zero the counts.
    Player().GetBackPack()["firewood"] = 0;
    Player().GetBackPack()["彼岸的花火"] = 1;
    // The address is kept to show that the map is emptied in place; a reference taken before the
    // reset must still refer to the player's backpack.
    const auto* backPack = &Player().GetBackPack();

    Player().ResetHealthAndPosition();

    EXPECT_EQ(Player().GetHealth(), 100);
    EXPECT_EQ(Player().GetPosition(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(Player().GetBackPack().empty());
    EXPECT_EQ(&Player().GetBackPack(), backPack);
    EXPECT_EQ(Player().GetScene(), "Level2") << "the level is the game root's to change";
    // Health went from 30 to 100 without an event, so receivers are not told of a reset.
    EXPECT_EQ(changes.Count(), 0u);

    // The emptied backpack counts from scratch.
    ++Player().GetBackPack()["firewood"];
    EXPECT_EQ(Player().GetBackPack().find("firewood")->second, 1);
}

}  // namespace
