// AddHealthCommand and DecreaseHealthCommand: the change, the limits and the one announcement.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/core/add_health_command.hpp"
#include "game/core/decrease_health_command.hpp"
#include "game/core/game_events.hpp"
#include "tests/game/core/game_architecture_fixture.hpp"
#include "tests/support/event_recorder.hpp"

namespace {

using core_test::GameArchitectureTest;

enum class Kind { Add, Decrease };

// The start value goes through SetHealth and so has to lie within 0 to 100 to be kept; the
// command's value may be any int.
struct HealthCase {
    int start;
    Kind kind;
    int value;
    int expected;
};

class HealthCommand : public GameArchitectureTest, public ::testing::WithParamInterface<HealthCase> {};

// The command's effect is checked twice: in the model after Send returns, and in what a receiver
// reads while the event is delivered.
TEST_P(HealthCommand, ChangesHealthWithinItsRangeThenPublishesOnce) {
    const HealthCase& c = GetParam();
    // Set before the recorder is attached, so the recorded values can come only from the command.
    Player().SetHealth(c.start);
    std::vector<int> healthSeenByReceiver;
    embers::test::EventRecorder<embers::HealthChangeEvent> changes(
        Arch(),
        [&](const embers::HealthChangeEvent&) { healthSeenByReceiver.push_back(Player().GetHealth()); });

    if (c.kind == Kind::Add) {
        Arch().Send(embers::AddHealthCommand(c.value));
    } else {
        Arch().Send(embers::DecreaseHealthCommand(c.value));
    }

    EXPECT_EQ(Player().GetHealth(), c.expected);
    // A one-element vector proves two things at once: a single announcement, and storage before
    // it. For 95 plus 10 the receiver must read 100, not 95 or 105.
    EXPECT_EQ(healthSeenByReceiver, (std::vector<int>{c.expected}));
}

// The INT_MAX and INT_MIN rows guard the arithmetic: 60 + INT_MAX and 60 - INT_MIN do not fit in
// an int, yet both must end at 100 rather than wrap. Rows whose health stays the same, such as 100
// less -5, still expect one event.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthCommand,
    ::testing::Values(
        HealthCase{95, Kind::Add, 10, 100},                                       // capped at full health
        HealthCase{40, Kind::Add, 10, 50}, HealthCase{50, Kind::Add, -20, 30},    // a negative value lowers
        HealthCase{0, Kind::Add, -5, 0}, HealthCase{30, Kind::Decrease, 100, 0},  // the fatal fall
        HealthCase{30, Kind::Decrease, 5, 25}, HealthCase{0, Kind::Decrease, 5, 0},  // still announced at 0
        HealthCase{50, Kind::Decrease, -20, 70}, HealthCase{100, Kind::Decrease, -5, 100},
        HealthCase{60, Kind::Add, INT_MAX, 100}, HealthCase{60, Kind::Add, INT_MIN, 0},
        HealthCase{60, Kind::Decrease, INT_MAX, 0}, HealthCase{60, Kind::Decrease, INT_MIN, 100}));

// The flag is cleared only after Send returns, so the callback can record true only if it ran
// within the call. An event queued for later would find it false.
TEST_F(GameArchitectureTest, ADeathReactionRunsInsideTheDecreaseDispatch) {
    bool deadInsideDispatch = false;
    bool dispatching = true;
    embers::test::EventRecorder<embers::HealthChangeEvent> changes(Arch(),
                                                                   [&](const embers::HealthChangeEvent&) {
                                                                       if (Player().GetHealth() <= 0) {
                                                                           deadInsideDispatch = dispatching;
                                                                       }
                                                                   });

    // 100 spans the whole health range, so health reaches 0 whatever it was before.
    Arch().Send(embers::DecreaseHealthCommand(100));
    dispatching = false;

    EXPECT_TRUE(deadInsideDispatch);
    EXPECT_EQ(changes.Count(), 1u);
}

}  // namespace
