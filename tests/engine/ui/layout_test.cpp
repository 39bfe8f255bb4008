// Rectangles from anchors, pivot, anchored position and size delta, and the canvas's mapping to the
// frame.

#include "engine/render/camera.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/world_anchor.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace embers::test {
namespace {

// Compares computed rectangles with values worked out by hand. The first test feeds a table of
// rows to RectIn with an explicit parent, so no canvas is involved; the Layout tests build widgets
// under the fixture's canvas and read their rectangles through the chain of parents. Rectangles
// are read right after a field changes, with no world step between, so they have to be current at
// the moment of reading.
struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expected;
};

// On each axis the size is the anchor span times the parent's size plus sizeDelta, and the pivot
// lies at its own fraction of the anchor span, moved by anchoredPosition. In "stretched with
// margins" the width is 400 - 20 = 380, the pivot is at 100 + 0.5 * 400 = 300 and the left edge at
// 300 - 0.5 * 380 = 110.
TEST(RectLayout, AnchorsPivotPositionAndSizeDeltaPlaceTheRectangle) {
    const UiRect parent{100, 50, 400, 200};
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"moved from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 40},
         {260, 110, 100, 40}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}, {105, 55, 50, 50}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {60, 30}, {430, 210, 60, 30}},
        {"stretched to fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 380, 160}},
        {"a bar filled to 30%", {0, 0}, {0.3f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 120, 200}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
    };
    engine::World world;
    // One component serves all rows, so the loop sets all five fields; one left out would carry
    // over from the row before.
    auto* rect = world.CreateObject("Widget")->AddComponent<engine::RectTransform>();
    for (const RectCase& c : cases) {
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
        UiRect r = rect->RectIn(parent);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.what;
    }
}

class Layout : public UiFixture {};

TEST_F(Layout, ChildrenAreLaidOutInsideTheirParents) {
    SceneObject* panel = Widget("Panel", canvas, {200, 100, 400, 300});
    SceneObject* child = Widget("Child", panel, {10, 20, 50, 60});
    EXPECT_EQ(child->GetComponent<engine::RectTransform>()->Rect(), (UiRect{210, 120, 50, 60}));
    // Moving the parent moves the child.
    panel->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 0};
    EXPECT_EQ(child->GetComponent<engine::RectTransform>()->Rect(), (UiRect{10, 20, 50, 60}));
}

TEST_F(Layout, SettersKeepTheRectangleTheCallerAskedFor) {
    SceneObject* panel = Widget("Panel", canvas, {200, 100, 400, 300});
    SceneObject* bubble = Widget("Bubble", panel, {0, 0, 10, 10});
    auto* rect = bubble->GetComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0.5f};  // stretched: the size delta is not the size
    rect->pivot = {0.5f, 0.5f};
    // The anchors span 400 x 150 of the panel, so this size takes a size delta of (-280, -70).
    rect->SetSize({120, 80});
    EXPECT_EQ(rect->Rect().Size(), (Vec2{120, 80}));
    // The position is in canvas units, not relative to the panel at (200, 100).
    rect->SetPivotPosition({500, 300});
    EXPECT_EQ(rect->Rect().Center(), (Vec2{500, 300}));
    UiRect before = rect->Rect();
    // The anchors now meet at the panel's centre, (400, 250), so keeping the rectangle takes a
    // size delta of (120, 80) and an anchored position of (100, 50).
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_EQ(rect->Rect(), before);
}

TEST_F(Layout, AWorldAnchoredWidgetSitsOverItsPointOfTheWorldWhereverTheCameraLooks) {
    SceneObject* camera = world.CreateObject("Main Camera");
    camera->AddComponent<engine::Camera>();  // 64 frame pixels per world unit
    engine::Button* button = MakeButton("Sign", View("Panel", canvas), {0, 0, 100, 40});
    auto* rect = button->Owner().GetComponent<engine::RectTransform>();
    rect->pivot = {0.5f, 0};
    auto* anchor = button->Owner().AddComponent<engine::WorldAnchor>();
    anchor->worldPosition = {2, 1, 0};
    struct Case {
        Vec2 cameraAt;
        UiRect rect;
    };
    // The pivot, the middle of the bottom edge, sits at the frame's centre plus 64 times the
    // point's offset from the camera. With the camera at (-1, 3) the offset is (3, -2), so the
    // pivot is at (832, 232) and the left edge at 782.
    const Case cases[] = {{{0, 0}, {640 + 128 - 50, 360 + 64, 100, 40}},
                          {{2, 1}, {640 - 50, 360, 100, 40}},
                          {{-1, 3}, {640 + 192 - 50, 360 - 128, 100, 40}}};
    for (const Case& c : cases) {
        camera->SetPosition({c.cameraAt.x, c.cameraAt.y, 0});
        EXPECT_EQ(engine::RectOf(button->Owner()), c.rect);
        Tap(c.rect.Center());
    }
    EXPECT_EQ(Clicks("Sign"), 3) << "pointer input finds it where it is drawn";
}

TEST_F(Layout, ACanvasScalesItsReferenceResolutionToTheFrame) {
    auto* small = MakeCanvas("Small", 0)->GetComponent<engine::Canvas>();
    small->referenceResolution = {640, 360};
    EXPECT_FLOAT_EQ(small->Scale(), 2);
    EXPECT_EQ(small->Area(), (UiRect{0, 0, 640, 360}));
    EXPECT_EQ(small->ToScreen({0, 0}), (Vec2{0, 720}));
    EXPECT_EQ(small->ToScreen({640, 360}), (Vec2{1280, 0}));
    // Screen y counts down from the top: 180 pixels are 90 canvas units below the top edge at 360,
    // hence 270.
    EXPECT_EQ(small->FromScreen({320, 180}), (Vec2{160, 270}));
}

}  // namespace
}  // namespace embers::test
