// A panel authored as a template: its widgets, their fields, their references to each other and a
// click bound in level data; and bad values reported once each.

#include "engine/scene/template_asset.hpp"
#include "engine/script/script.hpp"
#include "engine/ui/ui_module.hpp"
#include "tests/engine/render/render_fixture.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// Instantiates panels from JSON under the fixture's canvas and checks the resulting components,
// then drives one of them with script commands. References in the JSON go by number: a "$ref"
// names the object with that "id", which may stand later in the text, as EchoButton (5) does for
// ExitButton's onClick, or deeper in the tree, as the slider's fill (11) and handle (12) do. The
// tests look widgets up by name, so renaming one here breaks them. Fields left out of the JSON
// keep the component's defaults.
const char* kPanel = R"({"kind": "template", "object": {
  "name": "TestPanel",
  "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "Image", "color": "#cc000000"}, {"type": "CanvasGroup"}],
  "children": [
    {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -20], "sizeDelta": [400, 60]},
        {"type": "Text", "text": "设置", "fontSize": 40, "alignment": "MiddleCenter", "color": "#ffffe0a0"}]},
    {"name": "Icon", "components": [
        {"type": "RectTransform", "anchoredPosition": [-200, 100], "sizeDelta": [64, 64]},
        {"type": "Image", "sprite": "Sprites/UI/panel", "border": [8, 8, 8, 8], "preserveAspect": true}]},
    {"name": "ExitButton", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [200, 60]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": {"$ref": 5}, "component": "Button", "method": "Press"}]}],
     "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "返回"}]}]},
    {"id": 5, "name": "EchoButton", "components": [
        {"type": "RectTransform", "anchoredPosition": [300, -100], "sizeDelta": [100, 40]},
        {"type": "Image"}, {"type": "Button", "navigation": false}]},
    {"name": "MusicVolumeSlider", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 20]}, {"type": "Image"},
        {"type": "Slider", "value": 0.8, "fillRect": {"$ref": 11}, "handleRect": {"$ref": 12}}],
     "children": [
        {"name": "Fill Area", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
         "children": [{"id": 11, "name": "Fill", "components": [
            {"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image", "color": "#ffff8000"}]}]},
        {"name": "Handle Slide Area", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
         "children": [{"id": 12, "name": "Handle", "components": [
            {"type": "RectTransform", "sizeDelta": [20, 8]}, {"type": "Image"}]}]}]}
  ]}})";

class PanelTemplate : public UiFixture {
protected:
    // The template and the sprite it names have to be on disk before a test instantiates the
    // panel, and the script commands registered before one is run. The fixture's constructor has
    // already cleared the resource cache and registered the component types.
    void SetUp() override {
        content.Write("Prefabs/UI/Panel/TestPanel.json", kPanel);
        WritePng(content.Path(), "Sprites/UI/panel", 24, 24, [](int, int) { return 0xFF804020u; });
        engine::ui::RegisterScriptCommands();
    }
    TempContent content;
};

TEST_F(PanelTemplate, AllWidgetsComeWithTheirFieldsAndReferences) {
    SceneObject* panel = engine::Instantiate("Prefabs/UI/Panel/TestPanel", canvas);
    ASSERT_NE(panel, nullptr);
    auto* title = panel->FindInChildren("Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "设置");
    EXPECT_EQ(title->alignment, engine::TextAnchor::MiddleCenter);
    // The anchor is the middle of the canvas's top edge, (640, 720), and the pivot the middle of
    // the title's own top edge. So the left edge is 640 - 200 = 440 and the bottom 720 - 20 - 60 =
    // 640.
    EXPECT_EQ(title->GetComponent<engine::RectTransform>()->Rect(), (UiRect{440, 640, 400, 60}));
    auto* icon = panel->FindInChildren("Icon")->GetComponent<engine::Image>();
    // Stops the test here if the sprite did not load, since the next line dereferences it.
    ASSERT_TRUE(icon->sprite);
    EXPECT_EQ(icon->sprite->width, 24);
    EXPECT_EQ(icon->border.left, 8);
    EXPECT_TRUE(icon->preserveAspect);
    auto* slider = panel->FindInChildren("MusicVolumeSlider")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    // The template gives Fill no anchors, so this 0.8 can only come from the slider. It shows both
    // that reference 11 was resolved and that the authored value was applied to the bar without
    // any call to set it.
    EXPECT_FLOAT_EQ(panel->FindInChildren("Fill")->GetComponent<engine::RectTransform>()->anchorMax.x, 0.8f);
    EXPECT_FALSE(panel->FindInChildren("EchoButton")->GetComponent<engine::Button>()->navigation);
}

TEST_F(PanelTemplate, GameCodeBindsTheNamedWidgetsAndScriptsDriveThem) {
    SceneObject* panel = engine::Instantiate("Prefabs/UI/Panel/TestPanel", canvas);
    ASSERT_NE(panel, nullptr);
    // The listeners hold this local by reference while the widgets belong to the fixture's world,
    // so the input has to be processed before the test body ends.
    std::vector<std::string> events;
    panel->FindInChildren("ExitButton")->GetComponent<engine::Button>()->AddListener([&] {
        events.push_back("exit");
    });
    panel->FindInChildren("EchoButton")->GetComponent<engine::Button>()->AddListener([&] {
        events.push_back("echo");
    });
    auto* slider = panel->FindInChildren("MusicVolumeSlider")->GetComponent<engine::Slider>();
    // std::to_string writes six decimals, so 0.3 becomes "0.300000" and the cut leaves "0.30". The
    // rounding comes before the cut, so a float just under 0.3 still gives the same text.
    slider->AddValueChangedListener(
        [&](float v) { events.push_back("volume " + std::to_string(v).substr(0, 4)); });

    auto& commands = engine::ScriptCommands::Instance();
    commands.Run({0, "click", "Label", 1});  // the button's label: the press reaches the button above it
    commands.Run({0, "slider", "MusicVolumeSlider 0.3", 2});
    // Without this step the events list would stay empty, because the two commands only queue
    // their pointer input.
    world.Step(0.01f);  // the frame's input phase handles the queued pointer events
    // The click bound in the template runs first: it presses the echo button.
    EXPECT_EQ(events, (std::vector<std::string>{"echo", "exit", "volume 0.30"}));
}

TEST_F(PanelTemplate, BadValuesAreReportedOnceEachAndKeepTheirDefaults) {
    content.Write("Prefabs/UI/Bad.json", R"({"kind": "template", "object": {"name": "Bad", "components": [
        {"type": "RectTransform"},
        {"type": "Text", "alignment": "Middle", "fontSize": "big"},
        {"type": "Image", "border": [1, 2]}]}})");
    // Has to exist before the template is instantiated, or the reports would not be captured.
    LogCapture logs;
    SceneObject* bad = engine::Instantiate("Prefabs/UI/Bad", canvas);
    ASSERT_NE(bad, nullptr);
    // One report for each bad field: the unknown alignment name, the font size given as a string
    // and the border with two numbers instead of four. Each names the template's path. The font
    // size has no message check of its own and is covered only by this total.
    EXPECT_EQ(logs.Count("Prefabs/UI/Bad"), 3);
    EXPECT_EQ(logs.Count("expected one of UpperLeft"), 1);
    EXPECT_EQ(logs.Count("expected a border"), 1);
    // A bad field does not stop the object or its components from being created; each one keeps
    // the value it had before loading, here UpperLeft, 24 and no border.
    EXPECT_EQ(bad->GetComponent<engine::Text>()->alignment, engine::TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(bad->GetComponent<engine::Text>()->fontSize, 24);
    EXPECT_FALSE(bad->GetComponent<engine::Image>()->border.Any());
}

}  // namespace
}  // namespace embers::test
