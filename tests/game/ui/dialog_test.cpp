// Speech bubbles: the typewriter, the bubble a speaker opens and configures, and what happens when
// the bubble cannot be opened, is taken over by a second speaker, or loses its speaker.

#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "engine/timeline/timeline_player.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/world_anchor.hpp"
#include "game/ui/setting_panel.hpp"
#include "tests/game/ui/dialog_fixture.hpp"

namespace embers::test {
namespace {

// A bubble on its own: a DialogFunction over a text widget, in a bare world.
class Typewriter : public ::testing::Test {
protected:
    // The text is created below the bubble before DialogFunction is added, because the component
    // looks for its text widget as it is added. Reversing the two would leave it without one.
    Typewriter() {
        engine::SceneObject* bubble = world.CreateObject("Bubble");
        text = world.CreateObject("BubbleText", bubble)->AddComponent<engine::Text>();
        dialog = bubble->AddComponent<DialogFunction>();
    }
    // Tests here change the static time scale, and the destructor restores it even when a failed
    // ASSERT leaves a test early.
    ~Typewriter() override { engine::Time::SetTimeScale(1.0f); }
    std::string Shown() const { return std::string(text->VisibleText()); }

    engine::World world;
    engine::Text* text = nullptr;
    DialogFunction* dialog = nullptr;
};

// A frame either adds its time to the timer or, once the timer has passed the step, shows one unit
// and subtracts the step. At half speed a frame adds 0.015: seven give 0.105, the eighth shows the
// first character and leaves 0.005, seven more give 0.11, and the sixteenth shows the second.
TEST_F(Typewriter, ShowsOneTextUnitPerStepAtMostOneAFrameAndWholeCharactersOnly) {
    struct Case {
        const char* name;
        std::string text;
        float showDeltaTime;
        float timeScale;
        std::vector<std::string> frames;  // what shows after each 0.03 s frame
    };
    // In the last case the timer reaches 0.03, and frame 2 shows "a". Frame 4 steps onto the first
    // half of the pair, which alone is no character, so the text stays "a". Frame 6 completes the
    // pair and frame 8 adds "b".
    const Case cases[] = {
        {"two characters at 0.1 s: the 5th frame (timer 0.12) and the 9th (0.02 carried over)",
         "余烬",
         0.1f,
         1,
         {"", "", "", "", "余", "余", "余", "余", "余烬", "余烬"}},
        {"an empty text has nothing to show", "", 0.1f, 1, {"", "", "", ""}},
        {"half the game time factor types at half the speed",
         "余烬",
         0.1f,
         0.5f,
         {"", "", "", "", "", "", "", "余", "余", "余", "余", "余", "余", "余", "余", "余烬"}},
        {"a character outside the basic plane is two units and shows whole",
         "a\U0001F525b",
         0.025f,
         1,
         {"", "a", "a", "a", "a", "a\U0001F525", "a\U0001F525", "a\U0001F525b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        // One dialog serves all the cases. SetText puts index and timer back to zero, so a
        // remainder from the case before can't shift the frame counts.
        dialog->SetText(c.text);
        dialog->showDeltaTime = c.showDeltaTime;
        dialog->ifShow = true;
        std::vector<std::string> shown;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            world.Step(0.03f);
            shown.push_back(Shown());
        }
        EXPECT_EQ(shown, c.frames);
        EXPECT_EQ(text->GetText(), c.text) << "the widget lays out the whole text";
    }
    // The dialog still holds the last case's text. Its length counts UTF-16 units, not characters,
    // so three visible characters give 4.
    EXPECT_EQ(dialog->TextLength(), 4) << "a, the pair's two halves, b";
}

TEST_F(Typewriter, ClearingIfShowPausesAndSetTextStartsOver) {
    dialog->SetText("一二三");
    dialog->showDeltaTime = 0.05f;
    dialog->ifShow = true;
    for (int i = 0; i < 3; ++i)
        world.Step(0.03f);  // 0.03, 0.06, then the first character
    ASSERT_EQ(Shown(), "一");
    dialog->ifShow = false;
    // Twenty frames are 0.6 s, enough to type the rest of the text several times over if clearing
    // the flag did not stop the timer.
    for (int i = 0; i < 20; ++i)
        world.Step(0.03f);
    EXPECT_EQ(Shown(), "一");
    // Two frames brought the timer to 0.06, and the third took off 0.05 without adding its own
    // time. The remainder survives the pause, so typing resumes from 0.01 and not from zero.
    EXPECT_FLOAT_EQ(dialog->TextShowTimer(), 0.01f) << "paused where it stopped";
    dialog->ifShow = true;
    for (int i = 0; i < 3; ++i)
        world.Step(0.03f);  // 0.04, 0.07, then the second character
    EXPECT_EQ(Shown(), "一二");
    dialog->SetText("四五");
    // No frame has run since SetText, so the old characters must vanish during the call, not at
    // the next step.
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(dialog->TextShowIndex(), 0);
    EXPECT_EQ(dialog->TextShowTimer(), 0);
}

TEST(DialogInit, TheTextWidgetIsFoundOnTheBubbleFirstThenBelowItAndIfShowStartsOff) {
    engine::World world;
    engine::SceneObject* own = world.CreateObject("Own");
    // The text below is made first, so the object's own text can't win merely by being older.
    world.CreateObject("Below", own)->AddComponent<engine::Text>();
    engine::Text* ownText = own->AddComponent<engine::Text>();
    EXPECT_EQ(own->AddComponent<DialogFunction>()->TextComponent(), ownText);

    engine::SceneObject* parent = world.CreateObject("Parent");
    engine::SceneObject* hidden = world.CreateObject("Hidden", parent);
    hidden->SetActive(false);
    engine::Text* hiddenText = hidden->AddComponent<engine::Text>();
    DialogFunction* dialog = parent->AddComponent<DialogFunction>();
    EXPECT_EQ(dialog->TextComponent(), hiddenText) << "an inactive descendant counts";
    EXPECT_FALSE(dialog->ifShow);

    LogCapture log;
    // A missing widget is reported once, when the component is added. Typing still advances its
    // index afterwards, so SetText and the update must both cope with a null text component.
    DialogFunction* bare = world.CreateObject("Bare")->AddComponent<DialogFunction>();
    EXPECT_EQ(bare->TextComponent(), nullptr);
    EXPECT_EQ(log.Count("对话气泡Bare上和它的子对象里都没有文字组件"), 1);
    bare->SetText("无处显示");
    bare->ifShow = true;
    for (int i = 0; i < 10; ++i)
        world.Step(0.05f);
    EXPECT_GT(bare->TextShowIndex(), 0) << "types onto nothing, safely";
}

using DialogTest = DialogFixture;

TEST_F(DialogTest, TheSpeakersBubbleTakesItsSizeFontTextAndAPlaceThatStaysPut) {
    EnterLevel();
    CreateDialog* guide = Speak("Guide", {3, 4, 5}, "你好，小火苗");
    DialogFunction* bubble = Bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(guide->Bubble(), bubble);
    // This is the dialog's own link to its speaker. The bubble's parent in the scene is a
    // different object, reached through `view.Parent()`.
    EXPECT_EQ(bubble->Parent(), &guide->Owner());
    EXPECT_TRUE(BubbleOnStack());

    engine::SceneObject& view = bubble->Owner();
    engine::SceneObject& box = bubble->TextComponent()->Owner();
    EXPECT_EQ(engine::RectOf(view).Size(), (engine::Vec2{300, 100}));
    EXPECT_EQ(engine::RectOf(box).Size(), (engine::Vec2{260, 70})) << "the text box size wins";
    EXPECT_EQ(bubble->TextComponent()->fontSize, 28);
    // The colour string puts alpha first: in ff00ff00 the pairs are alpha ff, red 00, green ff and
    // blue 00, which gives opaque green. Read with alpha last it would be a fully transparent
    // magenta.
    EXPECT_EQ(bubble->TextComponent()->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(bubble->showDeltaTime, 0.05f);
    EXPECT_EQ(bubble->FullText(), "你好，小火苗");
    EXPECT_EQ(bubble->TextComponent()->VisibleText(), "");
    EXPECT_FALSE(bubble->ifShow) << "a cut-scene starts the typing";

    const engine::Vec3 place{5, 5, 0};  // 2 right of and 1 above the speaker, z 0
    EXPECT_EQ(view.Position(), place);
    EXPECT_EQ(view.GetComponent<engine::WorldAnchor>()->worldPosition, place);
    engine::Camera* camera = engine::Camera::Main(game->World());
    engine::Canvas* canvas = engine::CanvasOf(view);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(canvas, nullptr);
    const engine::UiRect before = engine::RectOf(view);
    // The expected corner is worked out independently, from world to screen by the camera and from
    // screen to canvas units, then compared with where the layout put the bubble.
    engine::Vec2 corner = canvas->FromScreen(camera->WorldToScreen(place.XY()));
    EXPECT_FLOAT_EQ(before.x, corner.x) << "the bubble's corner sits over its point of the world";
    EXPECT_FLOAT_EQ(before.y, corner.y);

    // The offset is applied once, on opening. Ten frames with the speaker elsewhere would reveal a
    // position recomputed on update.
    guide->Owner().SetPosition({-4, 0, 0});
    game->Frames(10);
    EXPECT_EQ(view.Position(), place);
    EXPECT_EQ(engine::RectOf(view), before) << "the bubble does not follow its speaker";
}

// Each case starts a fresh game, with its broken template laid over the shipped one. Entering the
// level clears the log at the end, so the count covers what the speaker itself reports.
TEST_F(DialogTest, ABubbleThatCannotBeSetUpIsReportedAndSkipped) {
    const std::string path = "Prefabs/UI/Panel/DialogPanel.json";
    struct Case {
        const char* name;
        bool canvas;
        std::map<std::string, std::string> files;
        const char* says;
    };
    const Case cases[] = {
        {"no canvas", false, {}, "Guide的对话气泡没有打开"},
        {"a template that is not one",
         true,
         {{path, R"({"kind": "scene", "objects": []})"}},
         "Guide的对话气泡没有打开"},
        {"a first child without DialogFunction",
         true,
         {{path, R"({"kind": "template", "object": {"name": "DialogPanel", "children": [
              {"name": "Frame", "components": [{"type": "Image"}]},
              {"name": "Bubble", "components": [{"type": "DialogFunction"}, {"type": "Text"}]}]}})"}},
         "模板Prefabs/UI/Panel/DialogPanel的第一个子对象上没有DialogFunction，Guide不设置对话"},
        {"no text widget",
         true,
         {{path, R"({"kind": "template", "object": {"name": "DialogPanel", "children": [
              {"name": "Bubble", "components": [{"type": "DialogFunction"}, {"type": "Image"}]}]}})"}},
         "模板Prefabs/UI/Panel/DialogPanel的对话气泡里没有文字组件，Guide不设置对话"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterLevel(c.canvas, c.files);
        Speak("Guide", {0, 0, 0}, "说不出口");
        EXPECT_EQ(log.Count(c.says), 1);
        game->Frames(5);  // and nothing breaks afterwards
        EXPECT_FALSE(BubbleOnStack()) << "the panel below keeps the input";
        // A bubble object may or may not exist, depending on how far opening got. If there is one,
        // it must not be linked to the speaker, which also holds for the valid bubble in second
        // place: just the first child is considered.
        if (DialogFunction* bubble = Bubble()) {
            EXPECT_EQ(bubble->Parent(), nullptr) << "nothing configured";
        }
    }
}

// The takeover reuses the open panel: text, place and link change, while the stack stays at two.
// The new place comes from the second speaker's own offset, (6, 0) + (1, 2) = (7, 2).
TEST_F(DialogTest, ASecondSpeakerTakesTheBubbleOverAndOnlyItsOwnerClosesIt) {
    EnterLevel();
    CreateDialog* first = Speak("First", {0, 0, 0}, "第一句");
    CreateDialog* second = Speak("Second", {6, 0, 0}, "第二句", {1, 2});
    EXPECT_EQ(log.Count("Second接管了First的对话气泡"), 1);
    DialogFunction* bubble = Bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->Parent(), &second->Owner());
    EXPECT_EQ(bubble->FullText(), "第二句");
    EXPECT_EQ(bubble->Owner().Position(), (engine::Vec3{7, 2, 0}));
    EXPECT_EQ(first->Bubble(), nullptr);
    EXPECT_EQ(Panels().StackSize(), 2u) << "the HUD and the one bubble";

    // Switching off a speaker closes the bubble it owns. The first has lost its link, so nothing
    // may happen here; closing regardless would cut the second speaker off.
    first->Owner().SetActive(false);
    game->Frames(1);
    EXPECT_TRUE(BubbleOnStack()) << "the first speaker no longer owns it";
    second->Owner().SetActive(false);
    game->Frames(1);
    EXPECT_FALSE(BubbleOnStack());
    EXPECT_EQ(Panels().StackSize(), 1u);
    // Closing the bubble must also resume the panel beneath it, otherwise the HUD would stay
    // visible but deaf to the pointer.
    EXPECT_TRUE(Panels().GetActivePanel()->ActivePanel()->GetComponent<engine::CanvasGroup>()->blocksRaycasts)
        << "the HUD takes input again";
}

// The stack holds the HUD, the bubble and the settings, so the bubble has to be taken out of the
// middle. Simply popping the top would close the settings and leave an orphaned bubble open.
TEST_F(DialogTest, ADestroyedSpeakerClosesItsBubbleEvenUnderAPanelPushedAboveIt) {
    EnterLevel();
    CreateDialog* guide = Speak("Guide", {0, 0, 0}, "再见");
    Panels().Push(std::make_unique<SettingPanel>());
    ASSERT_EQ(Panels().StackSize(), 3u);
    game->World().Destroy(&guide->Owner());
    game->Frames(1);
    EXPECT_EQ(Panels().StackSize(), 2u);
    EXPECT_EQ(Panels().GetActivePanel()->UI().Path(), SettingPanel::path) << "the settings stay on top";
    // The closed panel's view is hidden, not destroyed, so the bubble can still be found and its
    // scene parent's alpha read.
    engine::SceneObject& view = Bubble()->Owner();
    EXPECT_EQ(view.Parent()->GetComponent<engine::CanvasGroup>()->alpha, 0) << "the bubble is hidden";
}

TEST_F(DialogTest, TheCutSceneThatTypedTheBubbleClosesItWhenItStops) {
    EnterLevel(true, {{"Timelines/Say.json", R"({"kind": "timeline", "duration": 10, "tracks": [
        {"name": "Typing", "kind": "field", "type": "Embers.DialogFunction", "binding": "Canvas",
         "clips": [{"start": 0.1, "field": "ifShow", "value": true}]}]})"}});
    Speak("Guide", {0, 0, 0}, "一路顺风");
    auto* player = game->World().CreateObject("Director")->AddComponent<engine::TimelinePlayer>();
    // Cleared before the director's first frame, so the timeline waits for the explicit Play, when
    // the bubble is already open.
    player->playOnAwake = false;
    player->asset = engine::AssetRef<engine::TimelineAsset>("Timelines/Say");
    game->Frames(1);
    player->Play();
    // 60 frames are 0.5 s: past the clip's start at 0.1 s, so typing has begun, and far from the
    // 10 s end, so the timeline can't have stopped by itself.
    game->Frames(60);
    DialogFunction* bubble = Bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->ifShow);
    EXPECT_GT(bubble->TextShowIndex(), 0) << "typing";
    EXPECT_TRUE(BubbleOnStack());
    player->Stop();
    // Both checks follow Stop with no frame between, so the flag is reset and the panel closed
    // within the call.
    EXPECT_FALSE(bubble->ifShow);
    EXPECT_FALSE(BubbleOnStack()) << "closed: the HUD is on top again";
}

}  // namespace
}  // namespace embers::test
