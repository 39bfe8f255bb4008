/*
 * Drives InputActions by hand, without a device, and checks how PlayerInput passes its contents
 * on. Move is a state: the combined value is compared with the last one delivered, once per frame,
 * and sent when it differs. Presses are events: they queue up in order and are used up by the next
 * step. The last two tests need no player and look at how several move sources are combined.
 */
#include <gtest/gtest.h>

#include "engine/input/input_actions.hpp"
#include "engine/input/player_input.hpp"
#include "engine/scene/world.hpp"
#include "tests/engine/input/action_recorder.hpp"

namespace embers::test {
namespace {

using Heard = std::vector<std::string>;
constexpr float kFrame = 1.0f / 120.0f;

class PlayerInputTest : public ::testing::Test {
protected:
    PlayerInputTest() {
        player = world.CreateObject("Player");
        input = player->AddComponent<engine::PlayerInput>();
        recorder = player->AddComponent<ActionRecorder>();
        // Opens the single move source that the tests write to, in the place of a keyboard or pad.
        source = actions().OpenMoveSource();
    }
    engine::InputActions& actions() { return world.Service<engine::InputActions>(); }

    engine::World world;
    engine::SceneObject* player;
    engine::PlayerInput* input;
    ActionRecorder* recorder;
    int source;
};

TEST_F(PlayerInputTest, MoveIsDeliveredOnEveryChangeIncludingTheRelease) {
    // The first step has nothing to deliver, because the last delivered value also starts at (0,
    // 0).
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{}) << "a move value that never left (0, 0) is not a change";

    actions().SetMove(source, {1, 0});
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"move(1,0)"});

    // The source still holds (1, 0), which equals the value already delivered, so these two frames
    // stay silent.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{}) << "a held value is not delivered again";

    actions().SetMove(source, {0.5f, 0.25f});
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"move(0.5,0.25)"});

    actions().SetMove(source, {0, 0});
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"move(0,0)"});
    EXPECT_EQ(input->DeliveredMove(), (engine::Vec2{0, 0}));
}

TEST_F(PlayerInputTest, ChangesWithinOneFrameDeliverOnlyTheFrameValue) {
    actions().SetMove(source, {1, 0});
    actions().SetMove(source, {-1, 0});
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"move(-1,0)"});

    // Pushed and released again before the frame: the receivers never saw a change.
    actions().SetMove(source, {1, 0});
    // Back at (-1, 0), the value delivered in the frame before. The comparison is made once per
    // frame, so the detour to (1, 0) leaves no trace.
    actions().SetMove(source, {-1, 0});
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{});
}

TEST_F(PlayerInputTest, ActionsArriveInTheInputPhaseBeforeUpdate) {
    recorder->recordUpdates = true;
    // Take below throws away this first frame's update, so that the next list holds exactly one
    // frame.
    world.Step(kFrame);  // Start and first Update
    recorder->Take();

    actions().SetMove(source, {0, 1});
    actions().Press(engine::PressAction::Jump);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"move(0,1)", "jump", "update"}));
}

TEST_F(PlayerInputTest, EachPressIsDeliveredOnceInTheOrderPressed) {
    actions().Press(engine::PressAction::Use);
    actions().Press(engine::PressAction::Jump);
    // The second jump must not merge with the first: presses are counted, not kept as a flag per
    // action.
    actions().Press(engine::PressAction::Jump);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"use", "jump", "jump"}));
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{});
}

TEST_F(PlayerInputTest, EveryReceiverOnThePlayerHearsTheActionsAndNoOtherObjectDoes) {
    auto* second = player->AddComponent<ActionRecorder>();
    auto* elsewhere = world.CreateObject("Enemy")->AddComponent<ActionRecorder>();
    // The switch that matters is the one on PlayerInput, as the next test shows; a disabled
    // receiver gets the presses as well as the move.
    second->SetEnabled(false);  // disabled receivers still learn the move value

    actions().SetMove(source, {-1, 0});
    actions().Press(engine::PressAction::Use);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"move(-1,0)", "use"}));
    EXPECT_EQ(second->Take(), (Heard{"move(-1,0)", "use"}));
    // This recorder sits on an object without a PlayerInput, in the same world.
    EXPECT_EQ(elsewhere->Take(), Heard{});
}

TEST_F(PlayerInputTest, ADisabledPlayerInputDeliversNothingAndCatchesUpWhenEnabled) {
    actions().SetMove(source, {1, 0});
    world.Step(kFrame);
    recorder->Take();

    input->SetEnabled(false);
    // Both changes fall into a frame in which nothing is delivered. The move stays in its source,
    // while the press is dropped with that frame and is not kept for later.
    actions().SetMove(source, {0, 0});
    actions().Press(engine::PressAction::Jump);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{});

    input->SetEnabled(true);
    // The last delivered value is still (1, 0) and the current one is (0, 0), so the difference is
    // found now and the release is not lost.
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"move(0,0)"}) << "the release happened meanwhile; the press is gone";
}

TEST_F(PlayerInputTest, ADestroyedPlayerHearsNothingMore) {
    // Lives outside the recorder, which goes away with the player; reading the recorder after the
    // steps would touch a destroyed object.
    Heard journal;
    recorder->journal = &journal;
    world.Destroy(player);  // released at the end of the next frame, after its input phase
    actions().SetMove(source, {1, 0});
    actions().Press(engine::PressAction::Jump);
    // The object still exists during this input phase, so delivery has to stop as soon as it is
    // marked for destruction, not when it is released.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(journal, Heard{});
}

struct CombinationCase {
    const char* name;
    std::vector<engine::Vec2> sources;
    engine::Vec2 expected;
};

TEST(InputActionsCombination, SourcesAddUpWithEachAxisClamped) {
    // The sources are added first and each axis is then limited to the range -1 to 1. For example
    // (1, 1) plus (1, 0.5) is (2, 1.5) and becomes (1, 1); the length of the result is not
    // limited.
    const CombinationCase cases[] = {
        {"one source passes through", {{0.3f, -0.4f}}, {0.3f, -0.4f}},
        {"a released source does not cancel a held one", {{1, 0}, {0, 0}}, {1, 0}},
        {"opposite devices cancel", {{1, 0}, {-1, 0}}, {0, 0}},
        {"the same way twice is still full deflection", {{1, 1}, {1, 0.5f}}, {1, 1}},
        {"a stick and a key in different axes", {{0.5f, 0}, {0, -1}}, {0.5f, -1}},
        {"no sources is released", {}, {0, 0}},
    };
    for (const auto& c : cases) {
        // A new world for each case, since sources opened earlier would otherwise still add to the
        // sum.
        engine::World world;
        auto& actions = world.Service<engine::InputActions>();
        for (engine::Vec2 v : c.sources)
            actions.SetMove(actions.OpenMoveSource(), v);
        EXPECT_EQ(actions.Move(), c.expected) << c.name;
    }
}

TEST(InputActionsCombination, AClosedSourceNoLongerCounts) {
    engine::World world;
    auto& actions = world.Service<engine::InputActions>();
    int stick = actions.OpenMoveSource();
    int keys = actions.OpenMoveSource();
    actions.SetMove(stick, {0.5f, 0});
    actions.SetMove(keys, {0, 1});
    // Closed while still deflected and never set back to zero, so its 0.5 must vanish with the
    // source itself.
    actions.CloseMoveSource(stick);
    EXPECT_EQ(actions.Move(), (engine::Vec2{0, 1}));
}

}  // namespace
}  // namespace embers::test
