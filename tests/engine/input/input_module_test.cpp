/*
 * Exercises the input module as a whole: hand-made SDL events go in through HandleDeviceEvent,
 * world.Step carries the actions to the player, and the recorder shows what arrived. The data
 * folder is a global setting, so each test points it at a temporary folder and puts the old one
 * back. A windowed run reads or creates input.json when the module is attached, so a test that
 * supplies its own file must write it before attaching. A headless run leaves that file out of
 * account.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/input/input_actions.hpp"
#include "engine/input/input_module.hpp"
#include "engine/input/player_input.hpp"
#include "engine/scene/world.hpp"
#include "engine/storage/data_folder.hpp"
#include "tests/engine/input/action_recorder.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

using Heard = std::vector<std::string>;
constexpr float kFrame = 1.0f / 120.0f;

// The zeroed event leaves key.repeat at 0, so this counts as a fresh press and not as auto-repeat.
SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    return event;
}

// A run as the application wires it: the data folder, the module attached, and each event of the window
// handed to the world.
class InputModuleTest : public ::testing::Test {
protected:
    // The initialiser list saves the old folder before the body replaces it.
    InputModuleTest() : previousFolder_(engine::storage::DataFolder()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        engine::storage::SetDataFolder(data.Path());
        auto* player = world.CreateObject("Player");
        player->AddComponent<engine::PlayerInput>();
        recorder = player->AddComponent<ActionRecorder>();
    }
    // Runs while the temporary folder and the world still exist, since members are destroyed after
    // this body. A test that has already detached the module makes this a second detach of the
    // same world.
    ~InputModuleTest() override {
        engine::input::DetachInputModule(world);
        engine::storage::SetDataFolder(previousFolder_);
    }

    void FromWindow(const SDL_Event& event) { engine::input::HandleDeviceEvent(world, event); }

    TempDir data;
    engine::World world;
    ActionRecorder* recorder;

private:
    std::filesystem::path previousFolder_;
};

TEST_F(InputModuleTest, AWindowedRunWritesTheDefaultBindingsAndTheWindowsKeysSteerThePlayer) {
    engine::input::AttachInputModule(world, /*windowed=*/true);
    // The file is there straight after attaching, before any event or step.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "input.json"));

    FromWindow(KeyDown(SDLK_d));
    FromWindow(KeyDown(SDLK_SPACE));
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"move(1,0)", "jump"}));
}

TEST_F(InputModuleTest, ThePlayersEditedBindingsAreUsed) {
    // Up is a default key for moving up, so the file gives that direction to W alone. Otherwise
    // the Up key would both jump and move, and the record would hold a move as well. Space drops
    // out because the list of jump keys is replaced, not extended.
    data.Write("input.json", R"({"jump": {"keys": ["Up"]}, "move": {"up": {"keys": ["W"]}}})");
    engine::input::AttachInputModule(world, /*windowed=*/true);

    FromWindow(KeyDown(SDLK_SPACE));
    FromWindow(KeyDown(SDLK_UP));
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"jump"});
}

TEST_F(InputModuleTest, AHeadlessRunUsesTheDefaultBindingsAndLeavesTheDataFolderAlone) {
    // The script's keys are all a headless run hears; the player's file must not change what they do.
    data.Write("input.json", R"({"jump": {"keys": ["Up"]}})");
    engine::input::AttachInputModule(world, /*windowed=*/false);
    FromWindow(KeyDown(SDLK_d));
    FromWindow(KeyDown(SDLK_SPACE));
    FromWindow(KeyDown(SDLK_UP));
    world.Step(kFrame);
    // With the defaults, D and Up make (1,1) and Space jumps. Had the file been read, Up would
    // have been the jump key and Space would have done nothing.
    EXPECT_EQ(recorder->Take(), (Heard{"move(1,1)", "jump"}));
    EXPECT_EQ(data.Read("input.json"), R"({"jump": {"keys": ["Up"]}})");
}

TEST_F(InputModuleTest, TheLastDeviceUsedIsKnownAndAMouseIsNoneOfThem) {
    engine::input::AttachInputModule(world, /*windowed=*/false);
    auto& actions = world.Service<engine::InputActions>();
    EXPECT_EQ(actions.LastDevice(), engine::InputDevice::Keyboard) << "on a desktop, before anything";
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    FromWindow(finger);
    EXPECT_EQ(actions.LastDevice(), engine::InputDevice::Touch);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    FromWindow(mouse);
    EXPECT_EQ(actions.LastDevice(), engine::InputDevice::Touch);
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    // 3000 is about 0.09 of the axis range and must not count as use of the pad, while -30000,
    // about 0.92, does. The sign shows that a push in the negative direction counts too.
    stick.caxis.value = 3000;  // drift around the centre
    FromWindow(stick);
    EXPECT_EQ(actions.LastDevice(), engine::InputDevice::Touch);
    stick.caxis.value = -30000;
    FromWindow(stick);
    EXPECT_EQ(actions.LastDevice(), engine::InputDevice::Gamepad);
    FromWindow(KeyDown(SDLK_LEFT));
    EXPECT_EQ(actions.LastDevice(), engine::InputDevice::Keyboard);
}

TEST_F(InputModuleTest, ADetachedWorldHearsTheWindowNoMore) {
    engine::input::AttachInputModule(world, /*windowed=*/true);
    engine::input::DetachInputModule(world);
    // The same key gives move(1,0) on an attached world, so the empty record comes from the
    // detach.
    FromWindow(KeyDown(SDLK_d));
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{});
}

}  // namespace
}  // namespace embers::test
