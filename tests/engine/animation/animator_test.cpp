/*
 * Plays small controllers, written as JSON by each test, on an animator in a bare world and checks
 * which state, frame, normalised time, event calls and warnings come out. The usual course is
 * WriteController, MakeAnimated, setting parameters, then Step, since transitions and events
 * happen only as the world steps. With the default step of 1/64 s and a frame rate of 8, one
 * sprite lasts 8 updates, and the expected counts rest on that. MakeAnimated points the fixture's
 * sink and target at the newest object, so a test that needs an older one must keep its pointer.
 * Tests that run a table of cases destroy the animated object after each.
 */
#include <gtest/gtest.h>

#include "engine/time/time.hpp"
#include "tests/engine/animation/animation_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

using AnimatorTest = AnimationFixture;

// Taking a transition clears the triggers it tests and no others: "go" is spent on the way from
// "a" to "b", while "other", which no transition names, lasts until ResetTrigger.
TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionThatTestsItIsTaken) {
    WriteController("C/steps", R"({"kind": "animatorController",
      "parameters": [{"name": "go", "type": "trigger"}, {"name": "other", "type": "trigger"},
                     {"name": "ready", "type": "bool"}],
      "states": [
        {"name": "a", "frames": {"prefix": "S/a_", "count": 2}, "frameRate": 8,
         "transitions": [{"to": "b", "exitTime": 1, "conditions": [{"parameter": "go", "mode": "trigger"}]}]},
        {"name": "b", "frames": ["S/b_0"], "frameRate": 8,
         "transitions": [{"to": "c", "conditions": [{"parameter": "ready", "mode": "true"}]}]},
        {"name": "c", "frames": ["S/c_0"], "frameRate": 8}]})");
    auto* animator = MakeAnimated("C/steps");
    animator->SetTrigger("go");
    animator->SetTrigger("other");

    Step(15);  // a pass of "a" is 16 frames; its exit time is not reached yet
    EXPECT_EQ(animator->CurrentStateName(), "a");
    EXPECT_TRUE(animator->GetBool("go"));

    // Update 16 completes the pass (16/16 = 1, the exit time), so the trigger that has been
    // waiting since before the first update is used now.
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), "b");
    EXPECT_FALSE(animator->GetBool("go"));
    EXPECT_TRUE(animator->GetBool("other"));  // no transition taken tested it

    // This transition has no exit time, so the next update takes it however little of "b" has
    // played.
    animator->SetBool("ready", true);
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), "c");
    EXPECT_TRUE(animator->GetBool("other"));
    animator->ResetTrigger("other");
    EXPECT_FALSE(animator->GetBool("other"));
}

TEST_F(AnimatorTest, TransitionsAreTriedInListedOrderThenTheAnyStateOnes) {
    WriteController("C/order", R"({"kind": "animatorController",
      "parameters": [{"name": "p", "type": "int"}, {"name": "q", "type": "bool"},
                     {"name": "r", "type": "bool"}, {"name": "s", "type": "bool"}],
      "states": [
        {"name": "start", "frames": ["S/a_0"], "transitions": [
          {"to": "x", "conditions": [{"parameter": "p", "mode": "greater", "threshold": 0}]},
          {"to": "y", "conditions": [{"parameter": "q", "mode": "true"}]}]},
        {"name": "x", "frames": ["S/x_0"]}, {"name": "y", "frames": ["S/y_0"]}, {"name": "z", "frames": ["S/z_0"]}],
      "anyState": [
        {"to": "z", "conditions": [{"parameter": "r", "mode": "true"}]},
        {"to": "y", "conditions": [{"parameter": "s", "mode": "true"}]}]})");
    struct Case {
        int p;
        bool q, r, s;
        const char* state;
    };
    // Where several conditions hold, the order decides: p=1 with q gives "x", listed before "y"; q
    // with r gives "y", because the state's own transitions come before the any-state ones; r with
    // s gives "z", the first of the any-state list.
    const Case cases[] = {
        {0, false, false, false, "start"}, {1, false, false, false, "x"}, {0, true, false, false, "y"},
        {1, true, false, false, "x"},      {0, false, true, false, "z"},  {0, true, true, false, "y"},
        {1, false, true, true, "x"},       {0, false, true, true, "z"},   {0, false, false, true, "y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "p=" << c.p << " q=" << c.q << " r=" << c.r << " s=" << c.s);
        auto* animator = MakeAnimated("C/order");
        animator->SetInteger("p", c.p);
        animator->SetBool("q", c.q);
        animator->SetBool("r", c.r);
        animator->SetBool("s", c.s);
        // One update, one transition. With p=1, r and s set, the animator is in "x" now, but r
        // still holds and a further update could take it on to "z".
        Step(1);
        EXPECT_EQ(animator->CurrentStateName(), c.state);
        world.Destroy(&animator->Owner());
    }
}

// "again" leads to "a" without canTransitionToSelf, "hop" leads to "b" with it, so the two
// any-state transitions differ in what they do when their target is already playing.
TEST_F(AnimatorTest, AnAnyStateTransitionRestartsItsOwnStateOnlyWhenAllowed) {
    WriteController("C/self", R"({"kind": "animatorController",
      "parameters": [{"name": "again", "type": "trigger"}, {"name": "hop", "type": "trigger"}],
      "states": [{"name": "a", "frames": {"prefix": "S/a_", "count": 2}, "frameRate": 8},
                 {"name": "b", "frames": {"prefix": "S/b_", "count": 2}, "frameRate": 8}],
      "anyState": [{"to": "a", "conditions": [{"parameter": "again", "mode": "trigger"}]},
                   {"to": "b", "canTransitionToSelf": true, "conditions": [{"parameter": "hop", "mode": "trigger"}]}]})");
    auto* animator = MakeAnimated("C/self");
    animator->SetTrigger("again");
    Step(4);
    EXPECT_EQ(animator->CurrentStateName(), "a");
    // 4 of the 16 updates in a pass: the clip ran on and was not restarted.
    EXPECT_DOUBLE_EQ(animator->NormalizedTime(), 0.25);
    // A transition that is refused does not use up its trigger.
    EXPECT_TRUE(animator->GetBool("again"));

    // Left set, "again" would hold as soon as "b" is playing and pull the animator back to "a",
    // since it stands first in the any-state list.
    animator->ResetTrigger("again");
    animator->SetTrigger("hop");
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), "b");
    // Moves "b" to a quarter of its pass, so that the zero checked below can only come from a
    // restart.
    Step(4);
    animator->SetTrigger("hop");
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), "b");
    EXPECT_DOUBLE_EQ(animator->NormalizedTime(), 0.0);
    EXPECT_FALSE(animator->GetBool("hop"));
}

// A clip that does not loop calls its event once however long it is held; a looping one calls it
// again on each pass.
TEST_F(AnimatorTest, AnEventCallsItsOperationOncePerPassOfTheClip) {
    struct Case {
        bool loop;
        float normalizedTime;
        int frames;  // of 1/64 s; one pass is 16 frames
        int calls;
    };
    // The edges: 7 updates reach 7/16 = 0.4375, short of 0.5, so no call. A looping event at 0 is
    // called at the start and again when update 16 begins the second pass, which makes 2 calls in
    // 16 updates. A looping event at 1 is called as each pass ends, so 32 updates make 2.
    const Case cases[] = {
        {false, 1.0f, 40, 1}, {false, 1.0f, 400, 1}, {false, 0.0f, 40, 1}, {false, 0.5f, 7, 0},
        {true, 0.5f, 16, 1},  {true, 0.5f, 64, 4},   {true, 0.0f, 16, 2},  {true, 1.0f, 32, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop=" << c.loop << " at " << c.normalizedTime << " after "
                                          << c.frames << " frames");
        WriteController("C/event", std::string(R"({"kind": "animatorController",
          "states": [{"name": "death", "frames": {"prefix": "S/dead_", "count": 2}, "frameRate": 8, "loop": )") +
                                       (c.loop ? "true" : "false") + R"(,
            "events": [{"normalizedTime": )" +
                                       std::to_string(c.normalizedTime) +
                                       R"(, "function": "PushDeadPanel"}]}]})");
        // Each case writes its controller to the same path; without this the animator could be
        // given the one loaded for the case before.
        engine::resources::ClearCache();
        auto* animator = MakeAnimated("C/event");
        Step(c.frames);
        EXPECT_EQ(target->deadPanels, c.calls);
        world.Destroy(&animator->Owner());
    }
}

// A single update may cover several passes, and an event must be called for each of them, not once
// for the update.
TEST_F(AnimatorTest, OneLongFrameCallsALoopingEventForEveryPassItCovers) {
    WriteController("C/burn", R"({"kind": "animatorController",
      "states": [{"name": "burn", "frames": {"prefix": "S/a_", "count": 2}, "frameRate": 8,
                  "events": [{"time": 0.125, "function": "Lit"}]}]})");
    MakeAnimated("C/burn");
    Step(1);
    EXPECT_EQ(target->lit, 0);
    // Takes the clip from 1/64 s to 1 1/64 s. The event lies at 0.125 s of a 0.25 s pass, so it is
    // met at 0.125, 0.375, 0.625 and 0.875 s; the next would be at 1.125 s.
    world.Step(1.0f);  // four passes of 0.25 s
    EXPECT_EQ(target->lit, 4);
}

// Both events of "torch" lie at the same moment. The first switches to "idle" from inside its own
// call, and the second, due in the same update, must then not be called. "torch" is listed second
// and starts only because defaultState names it.
TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheOldStatesEvents) {
    WriteController("C/switch", R"({"kind": "animatorController",
      "states": [{"name": "idle", "frames": ["S/idle_0"], "frameRate": 8},
                 {"name": "torch", "frames": {"prefix": "S/a_", "count": 2}, "frameRate": 8,
                  "events": [{"normalizedTime": 0.5, "function": "Lit"},
                             {"normalizedTime": 0.5, "function": "PushDeadPanel"}]}],
      "defaultState": "torch"})");
    auto* animator = MakeAnimated("C/switch");
    // Makes Lit call Play("idle") on this animator while its events are being handed out.
    target->restartOnLit = animator;
    // The events are due at update 8, half of the 16-update pass; the two further updates would
    // show a late call.
    Step(10);
    EXPECT_EQ(target->lit, 1);
    EXPECT_EQ(target->deadPanels, 0);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_EQ(animator->CurrentFrame(), "S/idle_0");
}

// An event without an intParameter hands over 0, and an operation that takes no argument is called
// even when its event carries a number, as PushDeadPanel is here with 3.
TEST_F(AnimatorTest, AnEventHandsItsIntegerToAnOperationThatTakesOne) {
    WriteController("C/hurt", R"({"kind": "animatorController",
      "states": [{"name": "a", "frames": {"prefix": "S/a_", "count": 2}, "frameRate": 8, "loop": false, "events": [
        {"normalizedTime": 0.25, "function": "Demage", "intParameter": 7},
        {"normalizedTime": 0.5, "function": "Demage"},
        {"normalizedTime": 0.75, "function": "PushDeadPanel", "intParameter": 3}]}]})");
    MakeAnimated("C/hurt");
    // One whole pass; the events come at updates 4, 8 and 12.
    Step(16);
    EXPECT_EQ(target->damage, (std::vector<int>{7, 0}));
    EXPECT_EQ(target->deadPanels, 1);
}

// The clip is a single sprite of 8 updates and loops, so in 40 updates the event at time 0 comes
// round several times; only the first may warn, or a wrong name in a controller would flood the
// log.
TEST_F(AnimatorTest, AnEventThatNoComponentOffersWarnsOnce) {
    WriteController("C/nobody", R"({"kind": "animatorController",
      "states": [{"name": "a", "frames": ["S/a_0"], "frameRate": 8, "events": [{"time": 0, "function": "Missing"}]}]})");
    LogCapture log;
    MakeAnimated("C/nobody");
    Step(40);
    EXPECT_EQ(log.Count("\"Missing\" that no component of the object offers"), 1);
}

// A blend state picks one motion, the nearest to the parameters' point, and does not mix them.
// "dash" measures in two dimensions, "run" along one.
TEST_F(AnimatorTest, ABlendStatePlaysTheMotionNearestItsParameters) {
    WriteController("C/blend", R"({"kind": "animatorController",
      "parameters": [{"name": "Blend", "type": "float"}, {"name": "Blend2", "type": "float"},
                     {"name": "Speed", "type": "float"}, {"name": "dash", "type": "trigger"},
                     {"name": "run", "type": "trigger"}],
      "states": [
        {"name": "idle", "frames": ["S/idle_0"]},
        {"name": "dash", "frameRate": 8, "blend": {"parameters": ["Blend", "Blend2"], "motions": [
          {"position": [1, 0], "frames": ["S/right_0"]}, {"position": [-1, 0], "frames": ["S/left_0"]},
          {"position": [0.7, 0.7], "frames": ["S/upright_0"]}, {"position": [0, 1], "frames": ["S/up_0"]}]}},
        {"name": "run", "frameRate": 8, "blend": {"parameters": ["Speed"], "motions": [
          {"threshold": -1, "frames": ["S/left_0"]}, {"threshold": 0, "frames": ["S/still_0"]},
          {"threshold": 1, "frames": ["S/right_0"]}]}}],
      "anyState": [{"to": "dash", "conditions": [{"parameter": "dash", "mode": "trigger"}]},
                   {"to": "run", "conditions": [{"parameter": "run", "mode": "trigger"}]}]})");
    struct Case {
        const char* trigger;
        float x, y;
        const char* frame;
    };
    // For (0.5, 0.6) the distances are about 0.22 to "upright" at (0.7, 0.7), 0.64 to "up" and
    // 0.78 to "right". For (-0.6, 0.8), "up" at 0.63 beats "left" at 0.89. A value past the last
    // threshold, such as 2, takes the end motion. The y of the "run" cases is not used.
    const Case cases[] = {
        {"dash", 1, 0, "S/right_0"},         {"dash", 0.9f, 0.2f, "S/right_0"},
        {"dash", 0.5f, 0.6f, "S/upright_0"}, {"dash", 0.1f, 0.9f, "S/up_0"},
        {"dash", -0.8f, 0, "S/left_0"},      {"dash", -0.6f, 0.8f, "S/up_0"},
        {"run", -0.6f, 0, "S/left_0"},       {"run", 0.4f, 0, "S/still_0"},
        {"run", 0.5f, 0, "S/still_0"},  // a tie goes to the motion listed first
        {"run", 2, 0, "S/right_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.trigger << " at (" << c.x << ", " << c.y << ")");
        auto* animator = MakeAnimated("C/blend");
        if (std::string(c.trigger) == "dash") {
            animator->SetFloat("Blend", c.x);
            animator->SetFloat("Blend2", c.y);
        } else {
            animator->SetFloat("Speed", c.x);
        }
        // Set after the blend parameters; the single update below enters the state and already
        // picks the motion by them.
        animator->SetTrigger(c.trigger);
        Step(1);
        EXPECT_EQ(animator->CurrentStateName(), c.trigger);
        EXPECT_EQ(animator->CurrentFrame(), c.frame);
        ASSERT_FALSE(sink->shown.empty());
        // The sink must have been given the frame the animator reports; whatever it was shown
        // earlier does not matter.
        EXPECT_EQ(sink->shown.back(), c.frame);
        world.Destroy(&animator->Owner());
    }
}

// Also checks that the sink is told of a frame only when it changes: 16 updates of "walk" give
// three entries, not sixteen.
TEST_F(AnimatorTest, FramesAdvanceWithGameTimeSoSlowMotionSlowsThem) {
    WriteController("C/walk", R"({"kind": "animatorController",
      "states": [{"name": "walk", "frames": {"prefix": "S/walk_", "count": 4}, "frameRate": 8},
                 {"name": "jump", "frames": {"prefix": "S/jump_", "count": 2}, "frameRate": 8, "loop": false}]})");
    auto* animator = MakeAnimated("C/walk");
    Step(16);  // 0.25 s: two frames on from the first
    EXPECT_EQ(sink->shown, (std::vector<std::string>{"S/walk_0", "S/walk_1", "S/walk_2"}));

    engine::Time::SetTimeScale(0.5f);
    Step(16);  // 0.125 s of game time: one more frame
    // The time scale is static, not part of this world, and the steps that follow count on full
    // speed.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(animator->CurrentFrame(), "S/walk_3");
    // 0.25 + 0.125 + 0.125 s = 0.5 s, exactly the four frames of "walk" at 8 a second.
    Step(8);
    EXPECT_EQ(animator->CurrentFrame(), "S/walk_0");  // round again

    // No transition leads to "jump"; Play enters a state by name without one.
    animator->Play("jump");
    Step(64);
    EXPECT_EQ(animator->CurrentFrame(), "S/jump_1");  // a clip that does not loop holds its last frame
    animator->speed = 0;
    const double held = animator->NormalizedTime();
    Step(8);
    EXPECT_DOUBLE_EQ(animator->NormalizedTime(), held);
}

// Frames on which nothing changes try no transition: whatever would make one hold is still seen the
// frame it happens, however long the animator has played on in its state.
TEST_F(AnimatorTest, ALongQuietStateStillSeesEachChangeThatMakesATransitionHold) {
    // The way to "b" needs time alone, the two ways to "c" a parameter alone, so a case can tell
    // which change was noticed.
    WriteController("C/quiet", R"({"kind": "animatorController",
      "parameters": [{"name": "p", "type": "int"}, {"name": "f", "type": "float"}],
      "states": [
        {"name": "a", "frames": {"prefix": "S/a_", "count": 4}, "frameRate": 8, "transitions": [
          {"to": "b", "exitTime": 1.5},
          {"to": "c", "conditions": [{"parameter": "p", "mode": "greater", "threshold": 0}]},
          {"to": "c", "conditions": [{"parameter": "f", "mode": "greater", "threshold": 0.5}]}]},
        {"name": "b", "frames": ["S/b_0"]}, {"name": "c", "frames": ["S/c_0"]}]})");
    // One pass of "a" is 32 frames; its exit time comes at frame 48. Each change comes at frame 40.
    struct Case {
        const char* change;
        int framesAfter;  // until the state is left
        const char* state;
    };
    // At update 40 the time is 40/32 = 1.25, and 1.5 is 8 updates away, or 4 at double speed.
    // Setting p to the 0 it already has does not make "greater than 0" hold, so that case leaves
    // by time like "none".
    const Case cases[] = {
        {"none", 8, "b"},           {"p set", 1, "c"}, {"p set to its value", 8, "b"},
        {"p set and back", 8, "b"}, {"f set", 1, "c"}, {"speed doubled", 4, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto* animator = MakeAnimated("C/quiet");
        Step(40);
        ASSERT_EQ(animator->CurrentStateName(), "a");
        const std::string change = c.change;
        if (change == "p set") animator->SetInteger("p", 1);
        if (change == "p set to its value") animator->SetInteger("p", 0);
        // Both calls fall between two updates: transitions see only the value p has when the
        // update runs, so the 1 in between leads nowhere.
        if (change == "p set and back") {
            animator->SetInteger("p", 1);
            animator->SetInteger("p", 0);
        }
        if (change == "f set") animator->SetFloat("f", 1);
        if (change == "speed doubled") animator->speed = 2;
        // Checks the update before the change as well, so that leaving early fails too. With
        // framesAfter at 1 this steps zero times.
        Step(c.framesAfter - 1);
        EXPECT_EQ(animator->CurrentStateName(), "a");
        Step(1);
        EXPECT_EQ(animator->CurrentStateName(), c.state);
        world.Destroy(&animator->Owner());
    }
    // The frames of the quiet state were shown as they came.
    auto* animator = MakeAnimated("C/quiet");
    Step(40);
    // The first frame and five changes, one for each 8 updates, going round after the fourth.
    EXPECT_EQ(sink->shown, (std::vector<std::string>{"S/a_0", "S/a_1", "S/a_2", "S/a_3", "S/a_0", "S/a_1"}));
    // The normalised time goes on counting past 1 in a looping clip, which is what lets an exit
    // time of 1.5 mean the middle of the second pass.
    EXPECT_DOUBLE_EQ(animator->NormalizedTime(), 40.0 / 32.0);
}

// An animator left alone skips most of its updates between frame changes; one whose parameters change
// every frame never does. Both must show the same frames at the same updates, and leave at the same one,
// with frame times that fall between updates.
TEST_F(AnimatorTest, AnAnimatorLeftAloneKeepsTheFrameTimingOfOneUpdatedFully) {
    struct Case {
        int frames;
        float frameRate;
        bool loop;
        // Written into the controller as the state's own speed; the field below is set on the
        // animator instead.
        float stateSpeed;
        float speed;
        float dt;
        float speedLater;  // the animators' speed from update 150 on
    };
    // The numbers are chosen not to divide evenly: at 9 frames a second and 1/120 s an update, a
    // sprite lasts 13.33 updates. The case that ends in speed 0 stops both animators while they
    // are still in "a", short of the exit time of 2.37 passes.
    const Case cases[] = {
        {7, 12, true, 1, 1, 1.0f / 120, 1},       {5, 10, true, 0.7f, 1.3f, 1.0f / 60, 1},
        {3, 9, false, 1, 1, 1.0f / 120, 1},       {8, 24, true, 1, 0.25f, 1.0f / 50, 2},
        {1, 12, true, 1, 1, 1.0f / 120, 1},       {6, 7, true, 1.1f, 1, 1.0f / 120, 0},
        {4, 13, false, 0.9f, 1, 1.0f / 30, 1.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frames << " frames at " << c.frameRate << ", loop " << c.loop
                                          << ", speed " << c.speed);
        // The case's index in the table gives each its own controller path, so no cache has to be
        // cleared. It relies on c being a reference into the array; a copy would make the
        // subtraction meaningless.
        const std::string name = "C/timing" + std::to_string(&c - cases);
        WriteController(name,
                        R"({"kind": "animatorController", "parameters": [{"name": "n", "type": "float"}],
          "states": [
            {"name": "a", "frames": {"prefix": "S/a_", "count": )" +
                            std::to_string(c.frames) + R"(}, "frameRate": )" + std::to_string(c.frameRate) +
                            R"(, "loop": )" + (c.loop ? "true" : "false") + R"(, "speed": )" +
                            std::to_string(c.stateSpeed) + R"(,
             "transitions": [{"to": "b", "exitTime": 2.37}]},
            {"name": "b", "frames": {"prefix": "S/b_", "count": 3}, "frameRate": 11}]})");
        auto* alone = MakeAnimated(name);
        // The next MakeAnimated overwrites the fixture's sink, so the first one is kept here for
        // the comparison at the end.
        RecordingSink* aloneSink = sink;
        auto* busy = MakeAnimated(name);
        alone->speed = busy->speed = c.speed;
        for (int update = 0; update < 400; ++update) {
            if (update == 150) alone->speed = busy->speed = c.speedLater;
            // No transition tests "n"; its new value in each update is there only to keep this
            // animator from skipping work.
            busy->SetFloat("n", static_cast<float>(update));
            Step(1, c.dt);
            ASSERT_EQ(alone->CurrentStateName(), busy->CurrentStateName()) << "update " << update;
            ASSERT_EQ(alone->CurrentFrame(), busy->CurrentFrame()) << "update " << update;
            // Compared exactly, not nearly: time made up after skipped updates has to come to the
            // same double as time added update by update, or a frame change could slip by one
            // update. The assertions stop at the first difference, which names the update where
            // the two parted.
            ASSERT_EQ(alone->NormalizedTime(), busy->NormalizedTime()) << "update " << update;
        }
        // The reported frames could agree while a sink missed a change or was told twice, so the
        // whole histories are compared too.
        EXPECT_EQ(aloneSink->shown, sink->shown);
        world.Destroy(&alone->Owner());
        world.Destroy(&busy->Owner());
    }
}

// The game sets parameters again and again, so a wrong name or type must not warn on each call;
// yet one animator's warning must not silence another's with the same controller.
TEST_F(AnimatorTest, AnUnknownParameterWarnsOncePerNameOnEachAnimator) {
    WriteController("C/params", R"({"kind": "animatorController",
      "parameters": [{"name": "walk", "type": "int", "default": 3}, {"name": "dead", "type": "trigger"}],
      "states": [{"name": "a", "frames": ["S/a_0"]}]})");
    LogCapture log;
    auto* first = MakeAnimated("C/params");
    auto* second = MakeAnimated("C/params");
    EXPECT_EQ(first->GetInteger("walk"), 3);  // defaults are there before the first update
    for (int i = 0; i < 3; ++i) {
        first->SetBool("IsJump", true);
        first->SetTrigger("jumpvel0");
        // "walk" is an int: the call is refused, and the value stays at its default of 3 instead
        // of becoming 1.
        first->SetFloat("walk", 1.5f);  // of another type
    }
    EXPECT_FALSE(first->GetBool("IsJump"));
    EXPECT_EQ(first->GetInteger("walk"), 3);
    EXPECT_EQ(log.Count("has no parameter \"IsJump\""), 1);
    EXPECT_EQ(log.Count("has no parameter \"jumpvel0\""), 1);
    EXPECT_EQ(log.Count("cannot SetFloat \"walk\": it is an int"), 1);

    // The same name on the other animator warns once more, which brings the count to 2.
    second->SetBool("IsJump", true);
    EXPECT_EQ(log.Count("has no parameter \"IsJump\""), 2);
    EXPECT_FALSE(first->GetBool("dead"));
    EXPECT_TRUE(first->HasParameter("dead"));
    EXPECT_FALSE(first->HasParameter("IsJump"));

    auto* bare = world.CreateObject("bare")->AddComponent<engine::Animator>();
    // With no controller there are no parameters to look up, so the warning is about the
    // controller and comes once for both calls.
    bare->SetTrigger("dead");
    bare->SetTrigger("dead");
    EXPECT_EQ(log.Count("\"bare\" has no controller"), 1);
    Step(2);  // an animator without a controller updates harmlessly
    EXPECT_EQ(bare->CurrentStateName(), "");
}

// A key is made once from a name and used for many calls. It has to follow its name when the
// animator gets a controller that lists its parameters in another order.
TEST_F(AnimatorTest, AParameterKeySetsWhatItsNameSetsAlsoAfterTheControllerChanges) {
    WriteController("C/first", R"({"kind": "animatorController",
      "parameters": [{"name": "walk", "type": "int"}, {"name": "OnGrounded", "type": "bool"}],
      "states": [{"name": "a", "frames": ["S/a_0"]}]})");
    // "walk" moves, and an int of another name takes its place.
    WriteController("C/second", R"({"kind": "animatorController",
      "parameters": [{"name": "run", "type": "int"}, {"name": "OnGrounded", "type": "bool"},
                     {"name": "walk", "type": "int"}],
      "states": [{"name": "a", "frames": ["S/a_0"]}]})");
    LogCapture log;
    auto* animator = MakeAnimated("C/first");
    // Keys are made from a name alone and belong to no animator or controller; even a name that no
    // controller has is accepted, and warns only when used.
    engine::AnimatorParameterKey walk{"walk"};
    engine::AnimatorParameterKey grounded{"OnGrounded"};
    engine::AnimatorParameterKey missing{"IsJump"};
    animator->SetInteger(walk, 2);
    animator->SetBool(grounded, true);
    EXPECT_EQ(animator->GetInteger("walk"), 2);

    animator->controller = engine::AssetRef<engine::AnimatorController>("C/second");
    // No update runs between the change of controller and this call, so the call itself must work
    // with the new list. "walk" has moved from first place to third; a key still holding the first
    // place would put the 5 into "run".
    animator->SetInteger(walk, 5);
    animator->SetBool(grounded, true);
    EXPECT_EQ(animator->GetInteger("walk"), 5);
    EXPECT_EQ(animator->GetInteger("run"), 0);
    EXPECT_TRUE(animator->GetBool("OnGrounded"));

    for (int i = 0; i < 3; ++i) {
        // Through a key, a wrong type or an unknown name is refused and warned of just as it is
        // through a plain name.
        animator->SetFloat(walk, 1.5f);
        animator->SetBool(missing, true);
    }
    EXPECT_EQ(animator->GetInteger("walk"), 5);
    EXPECT_EQ(log.Count("cannot SetFloat \"walk\": it is an int"), 1);
    EXPECT_EQ(log.Count("has no parameter \"IsJump\""), 1);
}

}  // namespace
}  // namespace embers::test
