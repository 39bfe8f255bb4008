// ChangeGameScale and SpeedUpCommand.

#include <gtest/gtest.h>

#include <vector>

#include "engine/time/time.hpp"
#include "game/core/change_game_scale.hpp"
#include "game/core/game_events.hpp"
#include "game/core/speed_up_command.hpp"
#include "tests/game/core/game_architecture_fixture.hpp"
#include "tests/support/event_recorder.hpp"

namespace {

using core_test::GameArchitectureTest;

TEST_F(GameArchitectureTest, ChangeGameScaleAppliesTheFactorBeforeAnnouncingIt) {
    // Three readings from the same callback: the factor the event carries, the one the model holds
    // and the one the engine clock uses.
    struct Seen {
        float carried, model, engine;
    };
    std::vector<Seen> seen;
    // Reading inside the callback fixes the order. If the event came first, the first entry would
    // carry 0.8 while the model and clock still showed 1.
    embers::test::EventRecorder<embers::GameTimeScaleChangeEvent> changes(
        Arch(), [&](const embers::GameTimeScaleChangeEvent& event) {
            seen.push_back({event.gametimescale, Game().GetGameTimeScale(), engine::Time::TimeScale()});
        });

    Arch().Send(embers::ChangeGameScale(0.8f));
    Arch().Send(embers::ChangeGameScale(1.0f));
    Arch().Send(embers::ChangeGameScale(1.0f));  // a repeated factor is announced again

    // This must be an ASSERT: the loop below runs to seen.size() and indexes a three-element
    // array, so a fourth event would read past its end.
    ASSERT_EQ(seen.size(), 3u);
    const float expected[] = {0.8f, 1.0f, 1.0f};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].carried, expected[i]) << i;
        EXPECT_FLOAT_EQ(seen[i].model, expected[i]) << i;
        EXPECT_FLOAT_EQ(seen[i].engine, expected[i]) << i;
    }
}

TEST_F(GameArchitectureTest, SpeedUpCommandOnlyPublishesSpeedUpEvent) {
    // Sent before the recorders are attached, so its own event is not counted. A factor other than
    // 1 is needed to notice a command that restores it.
    Arch().Send(embers::ChangeGameScale(0.8f));
    embers::test::EventRecorder<embers::SpeedUpEvent> speedUps(Arch());
    embers::test::EventRecorder<embers::GameTimeScaleChangeEvent> scaleChanges(Arch());

    Arch().Send(embers::SpeedUpCommand());

    EXPECT_EQ(speedUps.Count(), 1u);
    EXPECT_EQ(scaleChanges.Count(), 0u);
    EXPECT_FLOAT_EQ(Game().GetGameTimeScale(), 0.8f)
        << "the dash's receiver restores the factor, not the command";
}

}  // namespace
