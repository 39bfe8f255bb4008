// Sliders: values set by code with and without telling the listeners, dragged with a pointer, stepped
// with the keys, and their fill and handle following the value.

#include "tests/engine/ui/ui_fixture.hpp"

namespace embers::test {
namespace {

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        // A slider 400 units wide at x = 100..500, with a fill area and a handle area filling it.
        SceneObject* object = Widget("Volume", canvas, {100, 300, 400, 20});
        object->AddComponent<engine::Image>();
        slider = object->AddComponent<engine::Slider>();
        SceneObject* fillArea = Widget("Fill Area", object, {0, 0, 400, 20});
        fill = Widget("Fill", fillArea, {0, 0, 0, 0})->GetComponent<engine::RectTransform>();
        fill->Owner().AddComponent<engine::Image>();
        SceneObject* handleArea = Widget("Handle Slide Area", object, {0, 0, 400, 20});
        handle = Widget("Handle", handleArea, {0, 0, 0, 0})->GetComponent<engine::RectTransform>();
        handle->sizeDelta = {20, 0};
        handle->pivot = {0.5f, 0.5f};
        handle->Owner().AddComponent<engine::Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->AddValueChangedListener([this](float v) { heard.push_back(v); });
    }
    engine::Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    engine::RectTransform* handle = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, SettingWithoutNotifyMovesTheBarButTellsNoOne) {
    slider->SetValueWithoutNotify(0.8f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    EXPECT_TRUE(heard.empty());
    EXPECT_NEAR(fill->Rect().width, 320, 1e-3);
    EXPECT_NEAR(handle->Rect().Center().x, 420, 1e-3);

    slider->SetValue(0.3f);
    slider->SetValue(0.3f);   // unchanged: nothing to tell
    slider->SetValue(7.0f);   // clamped to the maximum
    slider->SetValue(-1.0f);  // and the minimum
    EXPECT_EQ(heard, (std::vector<float>{0.3f, 1.0f, 0.0f}));
    EXPECT_NEAR(fill->Rect().width, 0, 1e-3);
}

TEST_F(SliderTest, DraggingSetsTheValueFromThePointerAndTellsEachChange) {
    Press({200, 310});  // a quarter of the way
    Move({400, 310});
    Move({900, 310});  // beyond the end
    Release({900, 310});
    Move({150, 310});  // after release the slider no longer follows
    ui.ProcessInput();
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    Press({200, 310});
    Move({400, 310});
    Release({400, 310});
    ui.ProcessInput();
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, WholeNumbersAndOtherRangesRound) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    Tap({100 + 400 * 0.37f, 310});
    EXPECT_EQ(heard, (std::vector<float>{4.0f}));
    EXPECT_NEAR(slider->NormalizedValue(), 0.4f, 1e-6);
}

TEST_F(SliderTest, ArrowsStepTheFocusedSlider) {
    slider->SetValueWithoutNotify(0.5f);
    ui.SetFocus(slider);
    ui.Navigate(engine::MoveDirection::Right);
    ui.Navigate(engine::MoveDirection::Right);
    ui.Navigate(engine::MoveDirection::Left);
    ui.ProcessInput();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.6f, 1e-6);
    EXPECT_NEAR(heard[1], 0.7f, 1e-6);
    EXPECT_NEAR(heard[2], 0.6f, 1e-6);
}

TEST_F(SliderTest, AScriptedDragGoesThroughThePointerPath) {
    EXPECT_TRUE(ui.DragSlider("Volume", 0.3f));
    ui.ProcessInput();
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), 0.3f, 1e-6);
    // Covered by a blocking view, the slider cannot be dragged, as for a player.
    View("Cover", canvas);
    heard.clear();
    ui.DragSlider("Volume", 0.9f);
    ui.ProcessInput();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace embers::test
