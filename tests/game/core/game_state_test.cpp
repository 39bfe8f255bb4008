// GameState: the time factor reaches the engine clock; the volumes announce themselves.

#include <gtest/gtest.h>

#include <functional>

#include "engine/time/time.hpp"
#include "game/core/game_events.hpp"
#include "tests/game/core/game_architecture_fixture.hpp"
#include "tests/support/event_recorder.hpp"

namespace {

using core_test::GameArchitectureTest;

// Both recorders exist before the first write, so an event from either call would be counted. The
// model and the engine clock are read right after the call, with no frame between.
TEST_F(GameArchitectureTest, TheTimeScaleIsAppliedToTheEngineAtOnceWithoutAnEvent) {
    embers::test::EventRecorder<embers::GameStateChangeEvent> stateChanges(Arch());
    embers::test::EventRecorder<embers::GameTimeScaleChangeEvent> scaleChanges(Arch());

    Game().SetGameTimeScale(0.8f);
    EXPECT_FLOAT_EQ(Game().GetGameTimeScale(), 0.8f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.8f);

    Game().SetGameTimeScale(1.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(stateChanges.Count(), 0u);
    EXPECT_EQ(scaleChanges.Count(), 0u);
}

// A row runs the same test for one volume through member pointers. The third pointer reads the
// volume that must stay untouched.
struct VolumeCase {
    const char* name;
    void (embers::GameState::*set)(float);
    float (embers::GameState::*get)() const;
    float (embers::GameState::*other)() const;
    // What the untouched volume holds in a fresh GameState: 0.5 for sound, 0.8 for music. Changing
    // those defaults means changing these rows.
    float otherDefault;
};

class VolumeSetter : public GameArchitectureTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeSetter, StoresThenPublishesExactlyOneChange) {
    const VolumeCase& c = GetParam();
    std::vector<float> seenByReceiver;
    // The callback reads the model while the event is being delivered. Publishing before storing
    // would record the old value, 0.8 for music, instead of 0.3.
    embers::test::EventRecorder<embers::GameStateChangeEvent> changes(
        Arch(), [&](const embers::GameStateChangeEvent&) { seenByReceiver.push_back((Game().*c.get)()); });

    (Game().*c.set)(0.3f);

    EXPECT_EQ(changes.Count(), 1u);
    // Checked before the second call, which adds another entry to the vector.
    EXPECT_EQ(seenByReceiver, (std::vector<float>{0.3f}));
    EXPECT_FLOAT_EQ((Game().*c.other)(), c.otherDefault);

    (Game().*c.set)(0.3f);
    EXPECT_EQ(changes.Count(), 2u) << "an unchanged value is announced too";
}

// The last argument turns the row's name into the test's suffix, so names must be unique and valid
// in a test name.
INSTANTIATE_TEST_SUITE_P(Volumes, VolumeSetter,
                         ::testing::Values(VolumeCase{"Music", &embers::GameState::SetMusicVolume,
                                                      &embers::GameState::GetMusicVolume,
                                                      &embers::GameState::GetSoundVolume, 0.5f},
                                           VolumeCase{"Sound", &embers::GameState::SetSoundVolume,
                                                      &embers::GameState::GetSoundVolume,
                                                      &embers::GameState::GetMusicVolume, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
