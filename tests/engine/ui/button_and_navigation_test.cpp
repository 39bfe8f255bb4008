// Buttons (listeners, interactability, scripted clicks) and keyboard and gamepad focus over a stack of
// views as the panel stack builds it.

#include "engine/script/script.hpp"
#include "engine/ui/navigation_view.hpp"
#include "engine/ui/ui_module.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

using engine::MoveDirection;

class Buttons : public UiFixture {};

TEST_F(Buttons, ListenersRunInOrderAndCanBeRemoved) {
    SceneObject* view = View("Menu", canvas);
    engine::Button* button = MakeButton("StartButton", view, {100, 100, 200, 80});
    std::vector<std::string> calls;
    button->AddListener([&] { calls.push_back("first"); });
    // AddListener returns the id that RemoveListener takes; the first listener's id is dropped, so
    // here it goes with RemoveAllListeners.
    int second = button->AddListener([&] { calls.push_back("second"); });
    Tap({150, 150});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    button->RemoveListener(second);
    Tap({150, 150});
    EXPECT_EQ(calls.back(), "first");
    // Two calls from the first tap and one from the second make three; the tap after
    // RemoveAllListeners adds none.
    EXPECT_EQ(calls.size(), 3u);
    button->RemoveAllListeners();
    Tap({150, 150});
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(Clicks("StartButton"), 2);  // the fixture's own listener went with the others
}

TEST_F(Buttons, ANonInteractableOrDisabledButtonIsNotClicked) {
    SceneObject* view = View("Menu", canvas);
    engine::Button* button = MakeButton("StartButton", view, {100, 100, 200, 80});
    button->SetInteractable(false);
    Tap({150, 150});
    button->Press();
    EXPECT_EQ(Clicks("StartButton"), 0);
    // Made interactable again first, so the disabled component is the one thing left that can stop
    // the tap.
    button->SetInteractable(true);
    button->SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(Clicks("StartButton"), 0);
}

TEST_F(Buttons, TheClickCommandAimsAtTheTopMostWidgetOfThatNameThatIsShownAndTakesInput) {
    engine::ui::RegisterScriptCommands();
    SceneObject* below = View("Below", canvas);
    engine::Button* belowButton = MakeButton("ExitButton", below, {100, 100, 200, 80});
    SceneObject* above = View("Above", canvas);
    // Above is created later and so lies on top. Its button stands at another place, x 700 against
    // 100, so the two do not overlap: the choice is made by name and stacking, and the position
    // follows from it.
    engine::Button* aboveButton = MakeButton("ExitButton", above, {700, 100, 200, 80});
    std::vector<std::string> pressed;
    belowButton->AddListener([&] { pressed.push_back("below"); });
    aboveButton->AddListener([&] { pressed.push_back("above"); });
    // The press the command makes is handled in ProcessInput, so both calls are needed before
    // pressed is read. Clearing first lets the returned list hold this click alone.
    auto click = [&] {
        pressed.clear();
        engine::ScriptCommands::Instance().Run({0, "click", "ExitButton", 1});
        ui.ProcessInput();
        return pressed;
    };
    using Pressed = std::vector<std::string>;

    EXPECT_EQ(click(), Pressed{"above"});
    // Hidden the panel stack's way (opacity 0, still active and findable): the one below is aimed at.
    Group(above, 0, false, false);
    EXPECT_EQ(click(), Pressed{"below"});
    // Shown but covered by a view that blocks without taking input: the press lands on the cover, as a
    // player's would, and nothing reacts.
    Group(above, 1, false, true);
    EXPECT_EQ(click(), Pressed{});
    // (200, 140) is the middle of the lower button, 100 + 200 / 2 and 100 + 80 / 2. The ray stops
    // at the covering view, which is why a press aimed at that button reaches nothing.
    EXPECT_EQ(ui.Raycast(Screen({200, 140})).object, above);

    Group(above, 0, false, false);
    Group(below, 0, false, false);
    LogCapture logs;
    EXPECT_EQ(click(), Pressed{});
    EXPECT_EQ(logs.Count("ui: click: no widget named \"ExitButton\" is shown and takes input"), 1);
    engine::ScriptCommands::Instance().Run({0, "click", "NoSuchButton", 2});
    EXPECT_EQ(logs.Count("ui: click: no widget named \"NoSuchButton\""), 1);
}

TEST_F(Buttons, TheSliderCommandDragsTheShownSliderOfThatName) {
    engine::ui::RegisterScriptCommands();
    // Both sliders get the same name and place, so just their views tell them apart.
    auto makeSlider = [&](SceneObject* view) {
        SceneObject* object = Widget("MusicVolumeSlider", view, {100, 300, 400, 40});
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Slider>();
    };
    SceneObject* below = View("Below", canvas);
    engine::Slider* belowSlider = makeSlider(below);
    SceneObject* hidden = View("Hidden", canvas);
    engine::Slider* hiddenSlider = makeSlider(hidden);
    Group(hidden, 0, false, false);
    belowSlider->SetValueWithoutNotify(1);
    hiddenSlider->SetValueWithoutNotify(1);

    engine::ScriptCommands::Instance().Run({0, "slider", "MusicVolumeSlider 0.25", 1});
    ui.ProcessInput();
    // The value comes from where the drag lands, so it is compared with a tolerance; the hidden
    // slider is not touched and keeps exactly 1.
    EXPECT_NEAR(belowSlider->Value(), 0.25f, 0.01f);
    EXPECT_EQ(hiddenSlider->Value(), 1);

    Group(below, 0, false, false);
    LogCapture logs;
    engine::ScriptCommands::Instance().Run({0, "slider", "MusicVolumeSlider 0.5", 2});
    ui.ProcessInput();
    EXPECT_EQ(logs.Count("ui: slider: no slider named \"MusicVolumeSlider\" is shown and takes input"), 1);
    EXPECT_NEAR(belowSlider->Value(), 0.25f, 0.01f);
}

class Navigation : public UiFixture {
protected:
    // Three buttons in one column, with y at 500, 400 and 300. y grows upwards, so Down goes from
    // start to continue to exit, and there is no neighbour to the left or right.
    void SetUp() override {
        menu = View("StartPanel", canvas);
        MakeButton("StartButton", menu, {540, 500, 200, 60});
        MakeButton("ContinueButton", menu, {540, 400, 200, 60});
        MakeButton("ExitButton", menu, {540, 300, 200, 60});
    }
    // Empty when nothing has the focus, so a comparison with a name fails instead of following a
    // null pointer.
    std::string FocusedName() const { return ui.Focused() ? ui.Focused()->Owner().Name() : ""; }
    void Key(MoveDirection d) {
        ui.Navigate(d);
        ui.ProcessInput();
    }
    SceneObject* menu = nullptr;
};

TEST_F(Navigation, ArrowsMoveTheFocusAndEnterClicks) {
    Key(MoveDirection::Down);  // the first press shows the focus where it starts
    EXPECT_EQ(FocusedName(), "StartButton");
    EXPECT_TRUE(ui.FocusVisible());
    Key(MoveDirection::Down);
    EXPECT_EQ(FocusedName(), "ContinueButton");
    Key(MoveDirection::Right);  // nothing to the right
    EXPECT_EQ(FocusedName(), "ContinueButton");
    Key(MoveDirection::Down);
    Key(MoveDirection::Up);
    EXPECT_EQ(FocusedName(), "ContinueButton");
    ui.Submit();
    ui.ProcessInput();
    EXPECT_EQ(Clicks("ContinueButton"), 1);
}

TEST_F(Navigation, FocusSkipsButtonsThatAreNotNavigableOrUsable) {
    // The first Down shows the focus on the start button, the second passes over the continue
    // button to the exit button.
    menu->FindInChildren("ContinueButton")->GetComponent<engine::Button>()->navigation = false;
    Key(MoveDirection::Down);
    Key(MoveDirection::Down);
    EXPECT_EQ(FocusedName(), "ExitButton");
    // Now neither button above can take the focus, so Up leaves it where it is instead of clearing
    // it or wrapping round.
    menu->FindInChildren("StartButton")->GetComponent<engine::Button>()->SetInteractable(false);
    Key(MoveDirection::Up);
    EXPECT_EQ(FocusedName(), "ExitButton");
}

TEST_F(Navigation, UsingThePointerHidesTheFocusRing) {
    Key(MoveDirection::Down);
    EXPECT_TRUE(ui.FocusVisible());
    // (640, 430) is the middle of the continue button, 540 + 200 / 2 and 400 + 60 / 2. The tap
    // clicks it and moves the focus there without showing it; that click is the one counted below.
    Tap({640, 430});
    EXPECT_FALSE(ui.FocusVisible());
    EXPECT_EQ(FocusedName(), "ContinueButton");
    ui.Submit();  // Enter without a visible focus only shows it
    ui.ProcessInput();
    EXPECT_EQ(Clicks("ContinueButton"), 1);
    EXPECT_TRUE(ui.FocusVisible());
}

// The panel stack pushes a view by showing it last among its siblings and stopping the one below from
// blocking the pointer; popping hides it (opacity 0, neither interactable nor blocking).
class FocusWithTheStack : public Navigation {
protected:
    // The values after the view are opacity, interactable and blocking. The menu stays shown and
    // interactable and merely stops blocking, so it is the new view lying on top, not a disabled
    // menu, that keeps the keys away from it.
    SceneObject* Push(const std::string& name) {
        SceneObject* view = View(name, canvas);
        Group(menu, 1, true, false);
        return view;
    }
    // The popped view is hidden but not destroyed, so it stays among the siblings and a later push
    // has to work with it still there.
    void Pop(SceneObject* view) {
        Group(view, 0, false, false);
        Group(menu, 1, true, true);
    }
    void Enter() {
        ui.Submit();
        ui.ProcessInput();
    }
};

TEST_F(FocusWithTheStack, FocusMovesToAPushedViewAndBackToTheButtonThatOpenedIt) {
    Key(MoveDirection::Down);
    Key(MoveDirection::Down);
    ASSERT_EQ(FocusedName(), "ContinueButton");
    SceneObject* settings = Push("SettingPanel");
    MakeButton("MusicButton", settings, {100, 400, 200, 60});
    MakeButton("ExitButton", settings, {100, 100, 200, 60});
    // Keys are in use already, so this press is not spent on showing the focus as in a fresh menu:
    // it starts at the music button and moves on to the exit button.
    Key(MoveDirection::Down);
    EXPECT_EQ(FocusedName(), "ExitButton") << "the first key lands in the new view, shown at once";
    EXPECT_TRUE(ui.FocusVisible());
    Enter();
    EXPECT_EQ(Clicks("ExitButton"), 1);
    EXPECT_EQ(Clicks("ContinueButton"), 0) << "the covered view's button is not clicked";

    Pop(settings);
    // No arrow is pressed after the pop, so the click shows that the menu kept its own focus while
    // covered.
    Enter();
    EXPECT_EQ(FocusedName(), "ContinueButton");
    EXPECT_EQ(Clicks("ContinueButton"), 1) << "back on the button that opened the view";
}

TEST_F(FocusWithTheStack, AViewComingOnTopTakesTheFocusAtItsFirstOrChosenWidget) {
    SceneObject* death = Push("DeathPanel");
    MakeButton("ReturnMenuButton", death, {100, 100, 200, 60});
    MakeButton("MoveOnButton", death, {400, 100, 200, 60});
    EXPECT_EQ(ui.KeyView(), death);
    Enter();  // the pointer was last used (nothing yet): the first key only shows the focus
    EXPECT_EQ(FocusedName(), "ReturnMenuButton");
    EXPECT_EQ(TotalClicks(), 0);

    // While keys are in use, a view that comes on top shows its focus at once, on the chosen widget.
    Pop(death);
    SceneObject* again = Push("Again");
    MakeButton("First", again, {100, 100, 200, 60});
    MakeButton("Chosen", again, {400, 100, 200, 60});
    // Set once the buttons exist, because FindInChildren has to find the chosen one. Without it
    // the focus would start at First, as it did at the first button of the earlier view.
    again->AddComponent<engine::NavigationView>()->firstSelected = again->FindInChildren("Chosen");
    Enter();
    EXPECT_EQ(Clicks("Chosen"), 1);
}

TEST_F(FocusWithTheStack, CancelRunsTheTopViewsHandlerOrClicksItsCancelButton) {
    auto* start = menu->AddComponent<engine::NavigationView>();
    int asked = 0;
    start->SetCancelHandler([&] { ++asked; });
    ui.Cancel();
    ui.ProcessInput();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(TotalClicks(), 0) << "not the view's exit button";

    SceneObject* settings = Push("SettingPanel");
    MakeButton("ExitButton", settings, {100, 100, 200, 60});
    settings->AddComponent<engine::NavigationView>()->cancelButton = settings->FindInChildren("ExitButton");
    struct Case {
        const char* what;
        void (*key)(engine::UiSystem& ui);
        int exitClicks;
    };
    // The first two go through cancelButton. The third presses the focused widget, which ends in
    // the same click because the exit button is the one button in this view.
    const Case cases[] = {{"Escape", [](engine::UiSystem& ui) { ui.Cancel(); }, 1},
                          {"the east button", [](engine::UiSystem& ui) { ui.Back(); }, 1},
                          {"the start button presses the focused widget in a menu",
                           [](engine::UiSystem& ui) { ui.Menu(); }, 1}};
    for (const Case& c : cases) {
        // Clicks are counted afresh for each key, whereas asked runs on, so its value of 1 means
        // that none of them reached the menu's handler.
        clicks.clear();
        c.key(ui);
        ui.ProcessInput();
        EXPECT_EQ(Clicks("ExitButton"), c.exitClicks) << c.what;
        EXPECT_EQ(asked, 1) << c.what << ": the covered view does not hear it";
    }

    // A view with nothing for the keys (a speech bubble) leaves them to the view below, which here is
    // covered: nothing is cancelled, as for a player.
    Pop(settings);
    SceneObject* bubble = Push("DialogPanel");
    Widget("Bubble", bubble, {100, 100, 300, 100});
    EXPECT_EQ(ui.KeyView(), nullptr);
    ui.Cancel();
    ui.ProcessInput();
    EXPECT_EQ(asked, 1);
}

TEST_F(FocusWithTheStack, AViewThatIsNotAMenuLeavesTheKeysToTheGameButCancels) {
    SceneObject* hud = View("MainPanel", canvas);
    Group(menu, 0, false, false);
    MakeButton("SettingButton", hud, {1100, 600, 64, 64});
    auto* navigation = hud->AddComponent<engine::NavigationView>();
    // With menu off, the arrow, Submit and Back go unanswered, while Cancel and Menu still press
    // cancelButton.
    navigation->menu = false;
    navigation->cancelButton = hud->FindInChildren("SettingButton");
    EXPECT_FALSE(ui.MenuHasTheKeys());
    Key(MoveDirection::Down);
    ui.Submit();
    ui.Back();  // the east button is the game's outside a menu
    ui.ProcessInput();
    EXPECT_EQ(ui.Focused(), nullptr);
    EXPECT_EQ(TotalClicks(), 0);
    ui.Cancel();
    ui.ProcessInput();
    ui.Menu();
    ui.ProcessInput();
    // One click from Cancel and one from Menu: outside a menu the start button acts as Escape does
    // instead of pressing a focused widget.
    EXPECT_EQ(Clicks("SettingButton"), 2) << "Escape and the start button open the settings";

    navigation->menu = true;
    EXPECT_TRUE(ui.MenuHasTheKeys());
}

}  // namespace
}  // namespace embers::test
