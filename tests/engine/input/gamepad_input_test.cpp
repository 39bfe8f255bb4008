/*
 * Drives GamepadInput with virtual pads and checks both the move value and what the player hears.
 * A pad's state becomes SDL events, Pump hands those to the device, Move() shows the result at
 * once, and world.Step passes it on to the recorder. Each change to a pad therefore needs a Pump,
 * and a first Pump takes up the pad that the fixture plugged in. SDL runs once for the whole
 * suite, so each test has to clear away its own pads and events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/gamepad_input.hpp"
#include "engine/input/input_actions.hpp"
#include "engine/input/player_input.hpp"
#include "engine/scene/world.hpp"
#include "tests/engine/input/action_recorder.hpp"

namespace embers::test {
namespace {

using Heard = std::vector<std::string>;
constexpr float kFrame = 1.0f / 120.0f;

// A pad made with SDL's virtual joystick driver, so that SDL's own game-controller mapping and events run
// as for a real pad.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        // A negative index means the attach failed; joystick_ then stays null and Plugged()
        // reports it.
        int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() { Unplug(); }
    bool Plugged() const { return joystick_ != nullptr; }
    // May be called twice: the null check ends the second call, which happens when a test unplugs
    // the pad and the fixture or the destructor does so again.
    void Unplug() {
        if (!joystick_) return;
        // The id has to be read while the joystick is still open. Detaching takes a device index,
        // and indexes shift as pads come and go, so the loop finds the current index by this id.
        SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    // SDL applies the new values at its next joystick update, which polling for events brings
    // about; until then the device sees no change.
    void Stick(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    GamepadInputTest() {
        auto* player = world.CreateObject("Player");
        player->AddComponent<engine::PlayerInput>();
        recorder = player->AddComponent<ActionRecorder>();
    }
    // The queue is drained last, so that events caused by unplugging are not left for the next
    // test, which shares the same SDL session.
    ~GamepadInputTest() override {
        gamepad().DisconnectAll();
        pad.Unplug();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }

    engine::GamepadInput& gamepad() { return world.Service<engine::GamepadInput>(); }
    // What the window front end does each frame: every pending SDL event to the devices.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            gamepad().HandleEvent(event);
    }
    engine::Vec2 Move() { return world.Service<engine::InputActions>().Move(); }

    engine::World world;
    ActionRecorder* recorder;
    VirtualPad pad;
};

struct StickCase {
    const char* name;
    Sint16 x, y;  // SDL's axes: y points down
    engine::Vec2 expected;
};

TEST_F(GamepadInputTest, TheLeftStickKeepsItsMagnitudeOutsideTheDeadZone) {
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    Pump();
    ASSERT_EQ(gamepad().ConnectedCount(), 1);
    // Axis values are divided by 32767 and y is flipped: -9000 gives -0.2747, and 32767 on y gives
    // -1. The corner has length 1.414 and is scaled down to 0.7071 on each axis. (4000, -4000) has
    // length 0.17 and counts as centred, while 0.2747 passes through without being rescaled.
    const StickCase cases[] = {
        {"centred", 0, 0, {0, 0}},
        {"half right", 16384, 0, {0.5f, 0}},
        {"full up", 0, -32768, {0, 1}},
        {"full down", 0, 32767, {0, -1}},
        {"inside the dead zone", 4000, -4000, {0, 0}},
        {"a corner is clamped to length 1", 32767, 32767, {0.7071f, -0.7071f}},
        {"just outside the dead zone", -9000, 0, {-0.2747f, 0}},
    };
    for (const auto& c : cases) {
        pad.Stick(c.x, c.y);
        Pump();
        EXPECT_NEAR(Move().x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(Move().y, c.expected.y, 1e-3f) << c.name;
    }
}

TEST_F(GamepadInputTest, TheDeadZoneComesFromTheBindings) {
    auto bindings = engine::input::DefaultBindings();
    bindings.stickDeadZone = 0.6f;
    gamepad().SetBindings(bindings);
    Pump();
    // 16384 is about 0.5, which the default dead zone lets through but 0.6 does not. 26000 is
    // about 0.79 and arrives at its full size, with nothing subtracted for the dead zone.
    pad.Stick(16384, 0);
    Pump();
    EXPECT_EQ(Move(), (engine::Vec2{0, 0}));
    pad.Stick(26000, 0);
    Pump();
    EXPECT_NEAR(Move().x, 26000.0f / 32767.0f, 1e-4f);
}

TEST_F(GamepadInputTest, TheDpadMovesLikeKeysAndFaceButtonsPress) {
    Pump();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Pump();
    world.Step(kFrame);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);  // south
    pad.Button(SDL_CONTROLLER_BUTTON_X, true);  // west
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);  // east: not bound
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Pump();
    world.Step(kFrame);
    // Releasing A adds nothing to the record; only letting go of the d-pad does, as move(0,0).
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Pump();
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"move(-1,0)", "jump", "use", "dash", "move(0,0)"}));
}

TEST_F(GamepadInputTest, TheStickReachesThePlayerAndIsReleasedWhenThePadIsUnplugged) {
    Pump();
    pad.Stick(32767, 0);
    Pump();
    world.Step(kFrame);

    // Being a local, this pad is unplugged at the end of the test body, before the fixture's
    // destructor drains the queue.
    VirtualPad second;
    ASSERT_TRUE(second.Plugged());
    Pump();
    EXPECT_EQ(gamepad().ConnectedCount(), 2) << "pads plugged in while the game runs are taken up";

    // The stick is still fully to the right here, and no centring event is sent by the test. The
    // move(0,0) has to come from the pad's removal.
    pad.Unplug();
    Pump();
    world.Step(kFrame);
    EXPECT_EQ(gamepad().ConnectedCount(), 1);
    EXPECT_EQ(recorder->Take(), (Heard{"move(1,0)", "move(0,0)"}));

    second.Button(SDL_CONTROLLER_BUTTON_A, true);
    Pump();
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"jump"}) << "the remaining pad still works";
}

}  // namespace
}  // namespace embers::test
