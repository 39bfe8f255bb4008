// The application hands the window's events to the attached world: its keyboard first, then its user
// interface. SDL's dummy video driver gives a real window without a display.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/application/display_modules.hpp"
#include "engine/application/modules.hpp"
#include "engine/input/player_input.hpp"
#include "engine/platform/platform_events.hpp"
#include "engine/platform/window_front_end.hpp"
#include "engine/scene/world.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/navigation_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/input/action_recorder.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

using Heard = std::vector<std::string>;
constexpr float kFrame = 1.0f / 120.0f;

// The zeroed event has no modifiers and a repeat count of 0, so it reads as a fresh press and not
// as a key held down.
SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    return event;
}

// The state follows from the type, so the two fields cannot disagree.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

class WindowEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL reads this hint when its video subsystem starts, so it has to be set before anything
        // opens a window.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        engine::application::InstallModules(Windowed());
    }
    static engine::AppOptions Windowed() { return engine::AppOptions{}; }

    // The old data folder is saved in the initialiser, before the body redirects it to the
    // temporary directory. The world is built here but not attached, so each test chooses when
    // events start to arrive.
    WindowEvents() : previousFolder_(engine::storage::DataFolder()) {
        engine::storage::SetDataFolder(data.Path());
        auto* player = world.CreateObject("Player");
        player->AddComponent<engine::PlayerInput>();
        recorder = player->AddComponent<ActionRecorder>();
        auto* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* button = world.CreateObject("Button");
        button->SetParent(canvas);
        // A HUD button: the keys are the game's, the pointer clicks it.
        button->AddComponent<engine::NavigationView>()->menu = false;
        // The default placement puts this 200 by 100 rectangle around the middle of the canvas,
        // under the point that ClickTheMiddle presses.
        button->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->AddListener([this] { ++clicks; });
    }
    // Detaches while the world still exists, since members are destroyed after this body. The flag
    // prevents a second detach when the test has already called Detach.
    ~WindowEvents() override {
        if (attached_) engine::application::DetachModules(world);
        engine::storage::SetDataFolder(previousFolder_);
    }
    // The flag is set even when no window opened, so a skipped test still detaches in the
    // destructor.
    bool Attach() {
        engine::application::AttachModules(world, Windowed());
        attached_ = true;
        return engine::platform::Window() != nullptr;
    }
    void Detach() {
        engine::application::DetachModules(world);
        attached_ = false;
    }
    // A click at the centre of the window, where the button is.
    void ClickTheMiddle() {
        // Press and release land on the same point, and the pair counts as one click.
        engine::platform::DispatchEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
        engine::platform::DispatchEvent(MouseButton(SDL_MOUSEBUTTONUP, 640, 360));
    }

    TempDir data;
    engine::World world;
    // Borrowed from the Player object in the world; not to be deleted here.
    ActionRecorder* recorder;
    int clicks = 0;

private:
    std::filesystem::path previousFolder_;
    bool attached_ = false;
};

TEST_F(WindowEvents, ReachTheKeyboardAndTheInterfaceOfTheAttachedWorldOnly) {
    if (!Attach()) GTEST_SKIP() << "SDL's dummy video driver opened no window";
    engine::platform::DispatchEvent(KeyDown(SDLK_SPACE));
    ClickTheMiddle();
    // The key press is read as an action during a step, so the recorder is checked only after one
    // has run.
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{"jump"});
    EXPECT_EQ(clicks, 1);

    // The same events go out again with nothing attached. The step still runs, so an empty
    // recorder and a click count still at 1 show that the events no longer arrive. The earlier
    // Take must have emptied the recorder, or "jump" would show up again here.
    Detach();
    engine::platform::DispatchEvent(KeyDown(SDLK_SPACE));
    ClickTheMiddle();
    world.Step(kFrame);
    EXPECT_EQ(recorder->Take(), Heard{});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace embers::test
