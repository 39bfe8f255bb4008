/*
 * Checks the on-screen stick and buttons from the pointer to the player. Pointer calls on UiSystem
 * are queued, a frame processes them, and the recorder then holds the actions the player heard.
 * The stick is tested twice: first on a small ring built in code, where its numbers are easy to
 * follow, and then in the shipped template together with the buttons. Positions are written in
 * canvas units and pass through Screen, because the pointer calls count y downwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/input_module.hpp"
#include "engine/input/player_input.hpp"
#include "engine/input/touch_action_button.hpp"
#include "engine/input/touch_stick.hpp"
#include "engine/render/render_device.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_module.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/input/action_recorder.hpp"

namespace embers::test {
namespace {

using Heard = std::vector<std::string>;
constexpr float kFrame = 1.0f / 120.0f;
// A pointer id that cannot clash with the fingers, which use positive ids in these tests.
constexpr int kMouse = -1;

// Canvas units (y up, origin bottom left) to the logical frame pixels the pointer path takes.
engine::Vec2 Screen(engine::Vec2 canvas) {
    // Only y is turned over: canvas (200, 200) becomes (200, kLogicalHeight - 200).
    return {canvas.x, engine::kLogicalHeight - canvas.y};
}

engine::RectTransform* AddRect(engine::SceneObject* o, engine::Vec2 anchor, engine::Vec2 position,
                               engine::Vec2 size) {
    auto* rect = o->AddComponent<engine::RectTransform>();
    // With both anchors on one point the rect does not stretch with its parent, so sizeDelta is
    // its actual size.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

class TouchControlsTest : public ::testing::Test {
protected:
    TouchControlsTest() {
        auto* player = world.CreateObject("Player");
        player->AddComponent<engine::PlayerInput>();
        recorder = player->AddComponent<ActionRecorder>();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    engine::UiSystem& ui() { return world.Service<engine::UiSystem>(); }
    // One frame with pointer input queued before it, as the window's events arrive.
    void Frame() { world.Step(kFrame); }

    engine::World world;
    ActionRecorder* recorder;
    engine::SceneObject* canvas;
};

// A ring of 200 units whose centre is at (200, 200), with the handle resting at its centre and a radius
// of 50.
class HandBuiltStickTest : public TouchControlsTest {
protected:
    HandBuiltStickTest() {
        ring = world.CreateObject("Ring", canvas);
        // Anchored to the canvas's bottom left corner, so the anchored position is also the ring's
        // centre in canvas units.
        AddRect(ring, {0, 0}, kCentre, {200, 200});
        ring->AddComponent<engine::Image>();
        handle = world.CreateObject("Handle", ring);
        handleRect = AddRect(handle, {0.5f, 0.5f}, {0, 0}, {80, 80});
        // The handle lies over the middle of the ring and would otherwise catch the press meant
        // for the ring, which carries the TouchStick.
        handle->AddComponent<engine::Image>()->raycastTarget = false;
        stick = ring->AddComponent<engine::TouchStick>();
        // Half of the ring's own half-width of 100, so a press can land on the ring and still be
        // beyond the handle's reach.
        stick->radius = 50;
    }
    static constexpr engine::Vec2 kCentre{200, 200};

    engine::SceneObject* ring;
    engine::SceneObject* handle;
    engine::RectTransform* handleRect;
    engine::TouchStick* stick;
};

struct FollowCase {
    const char* name;
    engine::Vec2 pointer;  // offset from the ring's centre
    engine::Vec2 handle;   // expected offset of the handle
    engine::Vec2 value;
};

TEST_F(HandBuiltStickTest, TheHandleFollowsThePointerWithinTheRingAndTheValueIsItsShare) {
    ui().PointerDown(kMouse, Screen(kCentre + engine::Vec2{10, 0}));
    Frame();
    ASSERT_TRUE(stick->Held());
    EXPECT_EQ(recorder->Take(), Heard{"move(0.2,0)"}) << "the press itself moves the handle to the pointer";
    // The value is the handle's offset divided by the radius: 30 of 50 gives 0.6. Beyond the
    // radius the offset is shortened but keeps its direction: (-300, -400) has length 500 and
    // becomes (-30, -40), hence (-0.6, -0.8). Each case gives a value different from the one
    // before, because an unchanged value would not be heard.
    const FollowCase cases[] = {
        {"inside the ring", {30, 0}, {30, 0}, {0.6f, 0}},
        {"straight up beyond the radius", {0, 100}, {0, 50}, {0, 1}},
        {"beyond the radius on a slant", {-300, -400}, {-30, -40}, {-0.6f, -0.8f}},
        {"outside the ring's picture, still dragged", {0, -250}, {0, -50}, {0, -1}},
        {"back near the centre", {5, 5}, {5, 5}, {0.1f, 0.1f}},
    };
    for (const auto& c : cases) {
        ui().PointerMove(kMouse, Screen(kCentre + c.pointer));
        Frame();
        EXPECT_NEAR(handleRect->anchoredPosition.x, c.handle.x, 1e-3f) << c.name;
        EXPECT_NEAR(handleRect->anchoredPosition.y, c.handle.y, 1e-3f) << c.name;
        EXPECT_NEAR(stick->Value().x, c.value.x, 1e-4f) << c.name;
        EXPECT_NEAR(stick->Value().y, c.value.y, 1e-4f) << c.name;
        // The expected text is made from the stick's own value, so rounding in the last digits
        // cannot make the strings differ; the numbers themselves are checked just above.
        EXPECT_EQ(recorder->Take(), Heard{MoveText(stick->Value())})
            << c.name << ": the player hears it that frame";
    }

    ui().PointerUp(kMouse, Screen(kCentre + engine::Vec2{5, 5}));
    Frame();
    EXPECT_FALSE(stick->Held());
    EXPECT_EQ(handleRect->anchoredPosition, (engine::Vec2{0, 0})) << "the handle goes back to rest";
    EXPECT_EQ(recorder->Take(), Heard{"move(0,0)"});
}

// The offset (-20, 40) has length 44.7, which is within the radius of 50, so the scene position
// must shift by exactly that much.
TEST_F(HandBuiltStickTest, TheHandlesSceneObjectMovesWithItSoItsOffsetFromRestCanBeRead) {
    const engine::Vec3 rest = handle->Position();
    ui().PointerDown(7, Screen(kCentre + engine::Vec2{-20, 40}));
    Frame();
    EXPECT_EQ(handle->Position() - rest, (engine::Vec3{-20, 40, 0}));
    ui().PointerUp(7, Screen(kCentre));
    Frame();
    EXPECT_EQ(handle->Position(), rest);
}

TEST_F(HandBuiltStickTest, OnlyTheFingerThatTookTheStickSteersIt) {
    ui().PointerDown(1, Screen(kCentre + engine::Vec2{50, 0}));
    // This press also lands on the ring, in the same frame but after finger 1, so the order of the
    // two calls decides who holds the stick.
    ui().PointerDown(2, Screen(kCentre + engine::Vec2{-50, 0}));
    Frame();
    EXPECT_EQ(stick->Value(), (engine::Vec2{1, 0}));
    ui().PointerMove(2, Screen(kCentre + engine::Vec2{0, 50}));
    ui().PointerUp(2, Screen(kCentre));
    Frame();
    EXPECT_EQ(stick->Value(), (engine::Vec2{1, 0})) << "the second finger neither moves nor releases it";
    ui().PointerUp(1, Screen(kCentre));
    Frame();
    EXPECT_EQ(stick->Value(), (engine::Vec2{0, 0}));
}

TEST_F(HandBuiltStickTest, APressBesideTheRingDoesNotTakeTheStick) {
    // The ring spans x from 100 to 300. The press at 320 misses it, and sliding to 250 afterwards
    // brings the pointer over the ring without taking the stick.
    ui().PointerDown(kMouse, Screen({320, 200}));
    ui().PointerMove(kMouse, Screen({250, 200}));
    Frame();
    EXPECT_FALSE(stick->Held());
    EXPECT_EQ(recorder->Take(), Heard{});
}

TEST_F(HandBuiltStickTest, HidingAHeldStickReleasesTheMoveAction) {
    ui().PointerDown(kMouse, Screen(kCentre + engine::Vec2{0, 50}));
    Frame();
    // The pointer is never lifted, so hiding the ring alone has to return the value and the handle
    // to rest.
    ring->SetActive(false);
    Frame();
    EXPECT_EQ(recorder->Take(), (Heard{"move(0,1)", "move(0,0)"}));
    EXPECT_EQ(handleRect->anchoredPosition, (engine::Vec2{0, 0}));
}

TEST_F(HandBuiltStickTest, TheDeadZoneIsAShareOfTheRadius) {
    stick->deadZone = 0.2f;
    ui().PointerDown(kMouse, Screen(kCentre + engine::Vec2{6, 6}));  // 0.17 of the radius
    Frame();
    EXPECT_EQ(stick->Value(), (engine::Vec2{0, 0}));
    EXPECT_NEAR(handleRect->anchoredPosition.x, 6, 1e-4f) << "the handle still follows";
    ui().PointerMove(kMouse, Screen(kCentre + engine::Vec2{15, 0}));
    Frame();
    // 15 of 50 is 0.3 and comes out as it is. Stretching the range beyond the dead zone would give
    // (0.3 - 0.2) / 0.8 = 0.125 instead.
    EXPECT_NEAR(stick->Value().x, 0.3f, 1e-5f);
}

// The shipped template, as a level puts it under its canvas.
class TouchControlsTemplateTest : public TouchControlsTest {
protected:
    // Has to run before SetUp instantiates the template, whose objects carry UI and touch
    // components.
    static void SetUpTestSuite() {
        engine::ui::RegisterTypes();
        engine::input::InstallInputModule();
    }
    void SetUp() override {
        const char* root = std::getenv("EMBERS_CONTENT_DIR");
        // Skipping here also skips the test body, so a run without the content folder does not
        // fail.
        if (!root) GTEST_SKIP() << "EMBERS_CONTENT_DIR is not set";
        engine::resources::SetContentRoot(root);
        // Load problems are gathered in report only while this scope lives, which covers the
        // Instantiate call.
        engine::ScopedLoadReport scope(report);
        controls = engine::Instantiate("Prefabs/UI/TouchControls", canvas);
    }
    // The centre of a widget of the template, in logical frame pixels.
    engine::Vec2 CentreOf(const char* name) {
        engine::SceneObject* object = controls->FindInChildren(name);
        // An EXPECT does not stop the function, so a missing widget is reported by name and the
        // origin is returned instead of reading through null.
        EXPECT_NE(object, nullptr) << name;
        return object ? Screen(object->GetComponent<engine::RectTransform>()->Rect().Center())
                      : engine::Vec2{};
    }
    // Press and release are queued with no frame between them, so a tap shorter than a frame must
    // still count as a press.
    void Tap(int pointer, engine::Vec2 screen) {
        ui().PointerDown(pointer, screen);
        ui().PointerUp(pointer, screen);
    }

    engine::LoadReport report;
    engine::SceneObject* controls = nullptr;
};

TEST_F(TouchControlsTemplateTest, LoadsCleanlyWithTheStickAndBothButtons) {
    ASSERT_NE(controls, nullptr);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(report.Empty()) << report.Problems().front();
    auto* stick = controls->FindInChildren("Stick")->GetComponent<engine::TouchStick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->handle.Get(), controls->FindInChildren("Handle"));
    EXPECT_EQ(controls->FindInChildren("Stick")->GetComponent<engine::Image>()->sprite.path,
              "Sprites/UI/stick_ring");
    EXPECT_EQ(controls->FindInChildren("JumpButton")->GetComponent<engine::TouchActionButton>()->action,
              "jump");
    EXPECT_EQ(controls->FindInChildren("UseButton")->GetComponent<engine::TouchActionButton>()->action,
              "use");
}

TEST_F(TouchControlsTemplateTest, EachButtonTapIsOnePressAndTheStickSteersThePlayer) {
    ASSERT_NE(controls, nullptr);
    Tap(kMouse, CentreOf("JumpButton"));
    Frame();
    EXPECT_EQ(recorder->Take(), Heard{"jump"});

    // Two fingers at once: one holds the stick to the right, the other taps use.
    engine::Vec2 stick = CentreOf("Stick");
    ui().PointerDown(1, stick);
    // Far beyond the stick's reach, so the value is held at exactly 1. Press and drag fall in one
    // frame, and the player hears only the final move(1,0).
    ui().PointerMove(1, stick + engine::Vec2{500, 0});
    Tap(2, CentreOf("UseButton"));
    Frame();
    EXPECT_EQ(recorder->Take(), (Heard{"move(1,0)", "use"}));

    ui().PointerUp(1, stick + engine::Vec2{500, 0});
    Frame();
    EXPECT_EQ(recorder->Take(), Heard{"move(0,0)"});
}

TEST_F(TouchControlsTemplateTest, AHeldButtonShowsItAndAPressLongHeldIsStillOnePress) {
    ASSERT_NE(controls, nullptr);
    auto* button = controls->FindInChildren("JumpButton")->GetComponent<engine::TouchActionButton>();
    ui().PointerDown(3, CentreOf("JumpButton"));
    // The recorder is not emptied during these frames, so the single jump at the end covers the
    // whole hold and the release.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(button->Held());
    ui().PointerUp(3, CentreOf("JumpButton"));
    Frame();
    EXPECT_FALSE(button->Held());
    EXPECT_EQ(recorder->Take(), Heard{"jump"});
}

}  // namespace
}  // namespace embers::test
