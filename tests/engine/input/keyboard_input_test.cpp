/*
 * Sends made-up key events straight to the world's KeyboardInput, with no window involved. The
 * held keys can be read at once through Move(), while the recorder hears about them only at the
 * next world.Step. Moves are recorded when the value changes, and presses once for each key that
 * goes down. Keys stay held across events and steps until a key-up, or a loss of focus, lets them
 * go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_actions.hpp"
#include "engine/input/keyboard_input.hpp"
#include "engine/input/player_input.hpp"
#include "engine/scene/world.hpp"
#include "tests/engine/input/action_recorder.hpp"

namespace embers::test {
namespace {

using Heard = std::vector<std::string>;
constexpr float kFrame = 1.0f / 120.0f;

// State and type are kept in agreement, as in SDL's own events; repeat marks the extra key-downs
// sent while a key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    return event;
}

class KeyboardInputTest : public ::testing::Test {
protected:
    KeyboardInputTest() {
        auto* player = world.CreateObject("Player");
        player->AddComponent<engine::PlayerInput>();
        recorder = player->AddComponent<ActionRecorder>();
    }
    engine::KeyboardInput& keyboard() { return world.Service<engine::KeyboardInput>(); }
    void Down(SDL_Keycode key, bool repeat = false) {
        keyboard().HandleEvent(KeyEvent(SDL_KEYDOWN, key, repeat));
    }
    void Up(SDL_Keycode key) { keyboard().HandleEvent(KeyEvent(SDL_KEYUP, key)); }
    engine::Vec2 Move() { return world.Service<engine::InputActions>().Move(); }

    engine::World world;
    ActionRecorder* recorder;
};

struct HeldCase {
    const char* name;
    std::vector<SDL_Keycode> held;
    engine::Vec2 expected;
};

TEST_F(KeyboardInputTest, HeldKeysGiveOneOfMinusOneZeroOrOnePerAxis) {
    // Each axis is the sum of its directions, where a direction counts once however many of its
    // keys are down: Left with A gives -1, not -2. The diagonal stays at (1,1), with length 1.41,
    // and is not scaled to 1 as a stick's corner is.
    const HeldCase cases[] = {
        {"right arrow", {SDLK_RIGHT}, {1, 0}},
        {"A", {SDLK_a}, {-1, 0}},
        {"left and right cancel", {SDLK_LEFT, SDLK_RIGHT}, {0, 0}},
        {"A and the right arrow cancel", {SDLK_a, SDLK_RIGHT}, {0, 0}},
        {"two keys of one direction are not twice as far", {SDLK_LEFT, SDLK_a}, {-1, 0}},
        {"a diagonal keeps both axes at full", {SDLK_w, SDLK_d}, {1, 1}},
        {"down", {SDLK_s}, {0, -1}},
        {"up and down cancel while right stays", {SDLK_UP, SDLK_DOWN, SDLK_RIGHT}, {1, 0}},
        {"unbound keys do nothing", {SDLK_q, SDLK_RETURN}, {0, 0}},
    };
    for (const auto& c : cases) {
        for (SDL_Keycode key : c.held)
            Down(key);
        EXPECT_EQ(Move(), c.expected) << c.name;
        // Letting go of all keys also gives the next case a clean start, since the cases share one
        // device.
        for (SDL_Keycode key : c.held)
            Up(key);
        EXPECT_EQ(Move(), (engine::Vec2{0, 0})) << c.name << ", all released";
    }
}

// A step after each event lets every value reach the player: -1 for Left, 0 with both held, 1 once
// only Right is left, then 0. Without the steps in between, the passing values would not be
// recorded.
TEST_F(KeyboardInputTest, ReleasingOneOfTwoOppositeKeysMovesTheOtherWay) {
    Down(SDLK_LEFT);
    world.Step(kFrame);
    Down(SDLK_RIGHT);
    world.Step(kFrame);
    Up(SDLK_LEFT);
    world.Step(kFrame);
    Up(SDLK_RIGHT);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"move(-1,0)", "move(0,0)", "move(1,0)", "move(0,0)"}));
}

TEST_F(KeyboardInputTest, BoundKeysGoingDownArePressesButAutoRepeatIsNot) {
    Down(SDLK_SPACE);
    Down(SDLK_SPACE, /*repeat=*/true);
    Down(SDLK_SPACE, /*repeat=*/true);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"jump"});

    Up(SDLK_SPACE);
    // Presses are counted by key, not by action: E and J are held together and give two uses, and
    // the three dash keys give three dashes. They are heard in the order in which the keys went
    // down.
    Down(SDLK_k);
    Down(SDLK_e);
    Down(SDLK_j);
    Down(SDLK_LSHIFT);
    Down(SDLK_RSHIFT);
    Down(SDLK_l);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"jump", "use", "use", "dash", "dash", "dash"}));

    Up(SDLK_e);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{}) << "a release is not a press";
}

TEST_F(KeyboardInputTest, LosingTheWindowFocusReleasesEveryKey) {
    Down(SDLK_d);
    world.Step(kFrame);
    // No key-up for D is ever sent, as happens when another window takes the keyboard. Without the
    // release on lost focus the player would go on walking.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    keyboard().HandleEvent(focus);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"move(1,0)", "move(0,0)"}));
}

TEST_F(KeyboardInputTest, OtherBindingsReplaceTheDefaults) {
    engine::input::InputBindings bindings = engine::input::DefaultBindings();
    bindings[engine::input::BoundAction::Jump].keys = {SDLK_RETURN};
    bindings[engine::input::BoundAction::MoveRight].keys = {SDLK_p};
    keyboard().SetBindings(bindings);

    // Space and Right are the old keys for these actions. They stay held to the end, yet add
    // neither a second jump nor a move.
    Down(SDLK_SPACE);
    Down(SDLK_RIGHT);
    EXPECT_EQ(Move(), (engine::Vec2{0, 0}));
    Down(SDLK_p);
    Down(SDLK_RETURN);
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"move(1,0)", "jump"}));
}

}  // namespace
}  // namespace embers::test
