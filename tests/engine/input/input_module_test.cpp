#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/input/input_module.hpp"
#include "engine/input/player_input.hpp"
#include "engine/platform/platform_events.hpp"
#include "engine/scene/world.hpp"
#include "engine/storage/data_folder.hpp"
#include "tests/engine/input/action_recorder.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

using Heard = std::vector<std::string>;
constexpr float kFrame = 1.0f / 120.0f;

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    return event;
}

// A run as the application wires it: the data folder, the module attached, events from the window.
class InputModuleTest : public ::testing::Test {
protected:
    InputModuleTest() : previousFolder_(engine::platform::DataFolder()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        engine::platform::SetDataFolder(data.Path());
        auto* player = world.CreateObject("Player");
        player->AddComponent<engine::PlayerInput>();
        recorder = player->AddComponent<ActionRecorder>();
    }
    ~InputModuleTest() override {
        engine::input::DetachInputModule(world);
        engine::platform::SetDataFolder(previousFolder_);
    }

    TempDir data;
    engine::World world;
    ActionRecorder* recorder;

private:
    std::filesystem::path previousFolder_;
};

TEST_F(InputModuleTest, AWindowedRunWritesTheDefaultBindingsAndTheWindowsKeysSteerThePlayer) {
    engine::input::AttachInputModule(world, /*windowed=*/true);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "input.json"));

    engine::platform::DispatchEvent(KeyDown(SDLK_d));
    engine::platform::DispatchEvent(KeyDown(SDLK_SPACE));
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), (Heard{"move(1,0)", "jump"}));
}

TEST_F(InputModuleTest, ThePlayersEditedBindingsAreUsed) {
    data.Write("input.json", R"({"jump": {"keys": ["Up"]}, "move": {"up": {"keys": ["W"]}}})");
    engine::input::AttachInputModule(world, /*windowed=*/true);

    engine::platform::DispatchEvent(KeyDown(SDLK_SPACE));
    engine::platform::DispatchEvent(KeyDown(SDLK_UP));
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"jump"});
}

TEST_F(InputModuleTest, AHeadlessRunIgnoresTheWindowAndLeavesTheDataFolderAlone) {
    engine::input::AttachInputModule(world, /*windowed=*/false);
    engine::platform::DispatchEvent(KeyDown(SDLK_d));
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{});
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "input.json"));
}

TEST_F(InputModuleTest, ADetachedWorldHearsTheWindowNoMore) {
    engine::input::AttachInputModule(world, /*windowed=*/true);
    engine::input::DetachInputModule(world);
    engine::platform::DispatchEvent(KeyDown(SDLK_d));
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{});
}

}  // namespace
}  // namespace embers::test
