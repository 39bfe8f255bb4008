// Pressure buttons, jump zones and blinking blocks, on the real physics with the shipped player.

#include <gtest/gtest.h>

#include "engine/physics/physics2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/mechanics/change_jump_force.hpp"
#include "game/mechanics/period_disappear_trick1.hpp"
#include "game/mechanics/touch_button.hpp"
#include "tests/game/mechanics/mechanics_fixture.hpp"

namespace embers::test {
namespace {

// A mechanism that only counts the triggers that reach it.
class CountingEffect : public EffectObject {
public:
    // Goes up by one for each TakeEffect, so a test can tell a trigger that fired twice from one
    // that fired once.
    int calls = 0;
    void TakeEffect() override { ++calls; }
};

// Gives each counter an object of its own in the world. The raw pointer returned is only for
// reading the count afterwards.
CountingEffect* Counter(engine::World& world, const std::string& name) {
    return world.CreateObject(name)->AddComponent<CountingEffect>();
}

// Far enough from x = 0, where "leave" puts the player, that the two positions count as on and off
// the button.
constexpr float kButtonX = 5;

// One row of the table: how the button is set up, what is done to it and what must hold once the
// last step is over. Nothing is checked between steps.
struct ButtonCase {
    const char* name;
    bool repeatable;
    std::vector<bool> links;  // true: a mechanism, false: a hole
    // What happens, in order: "press" (walk in), "leave", "wait S", "lock" (another trigger's TakeEffect).
    std::vector<std::string> script;
    // Needs an entry for every link to keep the indexes aligned, but the entry of a hole is never
    // read; the rows write 0 there.
    std::vector<int> calls;  // per link, at the end
    bool down;               // the button is pressed at the end
    int warnings;
};

class Buttons : public MechanicsTest, public ::testing::WithParamInterface<ButtonCase> {};

// Builds a button from the row, plays the script step by step, then compares the counters, the
// position, the pressed flag and the warnings with the row.
TEST_P(Buttons, PressTheirMechanismsInOrderAndSpringBackWhenRepeatable) {
    const ButtonCase& c = GetParam();
    std::vector<CountingEffect*> counters;
    // Starts before the button is placed, so a hole counts whether it is reported while building
    // or at a press.
    LogCapture log;
    auto& button = Place<TouchButton>("TouchButton", {kButtonX, -1 + 0.1875f}, [&](TouchButton& b) {
        b.ifCanTouchManyTimes = c.repeatable;
        for (size_t i = 0; i < c.links.size(); ++i) {
            // A hole goes into both lists as a null pointer. Leaving it out would shift the later
            // links against c.calls: with links {true, false, true} the third counter has to stay
            // at index 2.
            counters.push_back(c.links[i] ? Counter(game.World(), "m" + std::to_string(i)) : nullptr);
            b.effectObjects.emplace_back(counters.back());
        }
    });
    // Taken before the first step, because a press moves the button's own object.
    const engine::Vec3 rest = button.Owner().Position();
    for (const std::string& step : c.script) {
        if (step == "press") {
            Teleport(kButtonX);
            // Four frames are 4 / 120 s, about 0.03 s: time for the physics to notice the contact,
            // yet short against the bounce time. In "repeatable_ignores_a_press_while_down" the
            // second press comes 4 + 4 + 24 = 32 frames after the first, about 0.27 s, when the
            // button is still down.
            game.Frames(4);
        } else if (step == "leave") {
            Teleport(0);
            game.Frames(4);
        } else if (step == "lock") {
            // Acts as a toggle: the first call locks the button and the next unlocks it, which is
            // why "unlocked_works_again" has "lock" twice and ends with one press counted.
            button.TakeEffect();
        } else {
            // Whatever matched no word above is read as a wait: substr(5) drops "wait " and the
            // rest is seconds at 120 frames each, so "wait 0.2" runs 24 frames. A new kind of step
            // needs its own branch before this one.
            game.Frames(static_cast<int>(std::stof(step.substr(5)) * 120));
        }
    }
    for (size_t i = 0; i < counters.size(); ++i) {
        if (counters[i]) {
            EXPECT_EQ(counters[i]->calls, c.calls[i]) << "link " << i;
        }
    }
    // A pressed button sits exactly moveDistance away from its rest position, in x and y only.
    // Position and HasTouched are checked separately, so a button that springs back without
    // clearing its flag fails.
    engine::Vec3 down = rest + engine::Vec3{button.moveDistance.x, button.moveDistance.y, 0};
    EXPECT_TRUE(engine::ApproximatelyEqual(button.Owner().Position(), c.down ? down : rest));
    EXPECT_EQ(button.HasTouched(), c.down);
    EXPECT_EQ(log.Count("TouchButton的effectObjects第"), c.warnings) << "a hole is reported once";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Buttons,
    ::testing::Values(
        ButtonCase{"single_use_stays_down",
                   false,
                   {true, true},
                   {"press", "leave", "wait 1", "press"},
                   {1, 1},
                   true,
                   0},
        // Pressed again while still down: nothing; 0.5 s after the press it is up and can be pressed.
        ButtonCase{"repeatable_ignores_a_press_while_down",
                   true,
                   {true},
                   {"press", "leave", "wait 0.2", "press"},
                   {1},
                   true,
                   0},
        ButtonCase{"repeatable_springs_back_after_its_bounce_time",
                   true,
                   {true},
                   {"press", "leave", "wait 0.5"},
                   {1},
                   false,
                   0},
        ButtonCase{"repeatable_pressed_again_once_up",
                   true,
                   {true},
                   {"press", "leave", "wait 0.6", "press"},
                   {2},
                   true,
                   0},
        ButtonCase{"locked_ignores_the_player", true, {true}, {"lock", "press"}, {0}, false, 0},
        ButtonCase{
            "unlocked_works_again", true, {true}, {"lock", "press", "leave", "lock", "press"}, {1}, true, 0},
        ButtonCase{"locked_while_down_still_springs_back",
                   true,
                   {true},
                   {"press", "lock", "leave", "wait 0.6"},
                   {1},
                   false,
                   0},
        // A list without its first mechanism does nothing at all, not even move the button.
        ButtonCase{"hole_first", false, {false, true}, {"press", "leave", "press"}, {0, 0}, false, 1},
        // A later hole is skipped; the rest are pressed.
        ButtonCase{"hole_later",
                   true,
                   {true, false, true},
                   {"press", "leave", "wait 0.6", "press"},
                   {2, 0, 2},
                   true,
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

using JumpZones = MechanicsTest;

// Entries alternate. The first raises the jump force, the second puts the normal one back and
// triggers the linked mechanism, and the third begins again. Each force is checked both as a
// number and as the height really jumped.
TEST_F(JumpZones, RaiseTheJumpToTheirForceThenRestoreTheNormalJumpAndTriggerTheirMechanism) {
    CountingEffect* linked = Counter(game.World(), "linked");
    auto& zone =
        Place<ChangeJumpForce>("JumpZone", {8, 0.5f}, [&](ChangeJumpForce& z) { z.effectObjects = linked; });
    EXPECT_FLOAT_EQ(controller->jumpForce, ChangeJumpForce::kNormalJumpForce) << "the player's normal jump";
    float gravity = -engine::Physics2D::Gravity().y * body->GravityScale();
    // Height of a throw straight up at speed v: v squared over twice the gravity, so v = 10 under
    // a gravity of 20 gives 2.5. Gravity is negated above because it points down, and scaled as
    // the body scales it.
    auto expected = [&](float v) { return v * v / (2 * gravity); };
    // The highest the player gets above where it jumped from.
    auto jumpHeight = [&] {
        float start = Position().y;
        float top = start;
        controller->OnJump();
        // At most 600 frames, 5 s, so a jump that never happens ends in a wrong height and not in
        // an endless loop.
        for (int frame = 0; frame < 600; ++frame) {
            game.Frames(1);
            top = std::max(top, Position().y);
            // All three conditions are needed: in the first frames the player may still read as
            // grounded near its start, so the loop must have seen it rise by 0.1 before a landing
            // counts.
            if (top > start + 0.1f && controller->onGrounded && Position().y < start + 0.01f) break;
        }
        return top - start;
    };

    for (int entry = 1; entry <= 4; ++entry) {
        Teleport(8);
        game.Frames(4);
        Teleport(0);
        // jumpHeight measures from the position at the call, so the player has to stand on the
        // floor first.
        Land();
        // Over the four entries the force goes raised, normal, raised, normal; Times reads 1, 0,
        // 1, 0 and the linked counter 0, 1, 1, 2.
        float v = entry % 2 ? zone.jumpForce : ChangeJumpForce::kNormalJumpForce;
        EXPECT_FLOAT_EQ(controller->jumpForce, v) << "entry " << entry;
        EXPECT_EQ(zone.Times(), entry % 2);
        EXPECT_EQ(linked->calls, entry / 2) << "only every second entry triggers it";
        // Stepped physics lands a little short of the exact parabola: at most one step's climb.
        float height = jumpHeight();
        EXPECT_NEAR(height, expected(v), v * engine::Time::FixedDeltaTime()) << "entry " << entry;
        Land();
    }
}

// No setup function is passed, so effectObjects keeps its default. The second entry is the one
// that would trigger the mechanism, and it must still restore the force.
TEST_F(JumpZones, WithoutTheirMechanismStillRestoreTheJumpAndSayWhatIsMissing) {
    LogCapture log;
    Place<ChangeJumpForce>("JumpZone", {8, 0.5f});
    EXPECT_EQ(log.Count("JumpZone没有关联的机关"), 1) << "reported once the level is built";
    for (int entry = 0; entry < 2; ++entry) {
        Teleport(8);
        game.Frames(4);
        Teleport(0);
        game.Frames(4);
    }
    EXPECT_FLOAT_EQ(controller->jumpForce, ChangeJumpForce::kNormalJumpForce);
    EXPECT_EQ(log.Count("JumpZone没有关联的机关"), 1) << "and not again at the entry that needed it";
}

// The state a block starts in and how far into its period it starts.
struct BlinkCase {
    bool isStart;
    float offsetTime;
};

class BlinkingBlocks : public MechanicsTest, public ::testing::WithParamInterface<BlinkCase> {};

// period 1: the first change comes period - offsetTime after the start, then one every period.
TEST_P(BlinkingBlocks, ChangeFirstAtPeriodMinusOffsetThenEveryPeriod) {
    const BlinkCase& c = GetParam();
    auto& block = Place<PeriodDisappearTrick1>("BlinkBlock", {-10, 3}, [&](PeriodDisappearTrick1& b) {
        b.isStart = c.isStart;
        b.offsetTime = c.offsetTime;
    });
    auto* sprite = block.GetComponent<engine::SpriteRenderer>();
    auto* box = block.GetComponent<engine::BoxCollider>();
    // Compares the sprite with the collider at every sample, so a block that is seen but not solid
    // fails even when the expected state matches.
    auto shown = [&] {
        EXPECT_EQ(sprite->visible, box->Enabled()) << "seen exactly when solid";
        return sprite->visible;
    };
    float first = block.period - c.offsetTime;
    // Brackets the first two changes by 0.05 s on each side. With offset 0.75 the first change is
    // at 0.25 s, giving samples at 0.05, 0.2, 0.3, 1.2 and 1.3 s.
    const std::vector<std::pair<float, bool>> samples = {{0.05f, c.isStart},
                                                         {first - 0.05f, c.isStart},
                                                         {first + 0.05f, !c.isStart},
                                                         {first + block.period - 0.05f, !c.isStart},
                                                         {first + block.period + 0.05f, c.isStart}};
    float now = 0;
    for (auto [at, expected] : samples) {
        // The cast drops part of a frame each time, and now is set to the wanted time, so the loss
        // adds up: under 5 frames over five samples, within the 6 frames that 0.05 s allows. Many
        // more samples would use up that margin.
        game.Frames(static_cast<int>((at - now) * 120));
        now = at;
        EXPECT_EQ(shown(), expected) << "at " << at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, BlinkingBlocks,
                         ::testing::Values(BlinkCase{false, 0}, BlinkCase{true, 0}, BlinkCase{false, 0.4f},
                                           BlinkCase{true, 0.75f}),
                         [](const auto& info) {
                             // The offset is written in hundredths because a test name may not
                             // contain a decimal point: 0.75 becomes "start_shown_offset_75".
                             return std::string(info.param.isStart ? "start_shown" : "start_hidden") +
                                    "_offset_" +
                                    std::to_string(static_cast<int>(info.param.offsetTime * 100));
                         });

// A plain test on the parameterised fixture: it has no parameter, so GetParam must not be called
// here.
TEST_F(BlinkingBlocks, AHidingBlockDropsThePlayerStandingOnItAndAFrozenOneHolds) {
    auto& block = Place<PeriodDisappearTrick1>("BlinkBlock", {3, 1}, [](PeriodDisappearTrick1& b) {
        b.isStart = true;
        b.period = 0.5f;
    });
    Teleport(3, 2.2f);
    Land();
    EXPECT_NEAR(Position().y, 1.5f + 0.6f, 0.05f) << "standing on the block";
    // The period is 60 frames, so 70 are enough to meet the next change.
    ASSERT_TRUE(game.FramesUntil([&] { return !block.GetComponent<engine::BoxCollider>()->Enabled(); }, 70));
    // The height is part of the condition because onGrounded may still be true from standing on
    // the block.
    ASSERT_TRUE(game.FramesUntil([&] { return Position().y < -0.3f && controller->onGrounded; }, 120))
        << "fell through to the floor";

    // Back up while it is solid again, then frozen: it stays.
    ASSERT_TRUE(game.FramesUntil([&] { return block.GetComponent<engine::BoxCollider>()->Enabled(); }, 70));
    // The block holds the state it has at this call, so the wait for a solid block has to come
    // first. The 180 frames below span three periods, in which a running block would have
    // vanished.
    block.TakeEffect();
    Teleport(3, 2.2f);
    Land();
    game.Frames(180);
    EXPECT_NEAR(Position().y, 1.5f + 0.6f, 0.05f) << "a frozen block stays solid";
}

// With a period of 0 there is no next change to wait for: the block keeps its starting state for a
// whole second and the message appears once, not every frame.
TEST_F(BlinkingBlocks, APeriodThatIsNotAboveZeroIsReportedAndTheBlockHoldsStill) {
    LogCapture log;
    auto& block = Place<PeriodDisappearTrick1>("BlinkBlock", {3, 1}, [](PeriodDisappearTrick1& b) {
        b.isStart = true;
        b.period = 0;
    });
    game.Frames(120);
    EXPECT_TRUE(block.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(log.Count("BlinkBlock的period必须大于0"), 1);
}

}  // namespace
}  // namespace embers::test
