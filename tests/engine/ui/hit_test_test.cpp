// Which widget a press reaches: through canvas groups (opacity, interactable, blocking), sibling order,
// canvas sort order, graphics that let input through, and press-release pairs of several pointers.

#include "tests/engine/ui/ui_fixture.hpp"

namespace embers::test {
namespace {

class HitTest : public UiFixture {
protected:
    void SetUp() override {
        bottom = View("BottomView", canvas);
        MakeButton("BottomButton", bottom, kButtonRect);
        top = View("TopView", canvas);
        MakeButton("TopButton", top, kButtonRect);
    }
    static constexpr UiRect kButtonRect{100, 100, 200, 80};
    static constexpr Vec2 kOnButton{200, 140};
    SceneObject* bottom = nullptr;
    SceneObject* top = nullptr;
};

struct GroupCase {
    const char* what;
    float alpha;
    bool interactable;
    bool blocks;
    const char* receiver;  // nullptr: no button is clicked
};

TEST_F(HitTest, TheTopViewsGroupDecidesWhetherItTakesBlocksOrPassesThePress) {
    const GroupCase cases[] = {
        {"shown", 1, true, true, "TopButton"},
        {"half transparent", 0.5f, true, true, "TopButton"},
        {"hidden (transparent, not interactable, not blocking)", 0, false, false, "BottomButton"},
        {"covered by a newer panel (not blocking)", 1, true, false, "BottomButton"},
        {"not interactable but blocking", 1, false, true, nullptr},
        {"transparent and not interactable but blocking", 0, false, true, nullptr},
        {"transparent but interactable and blocking", 0, true, true, "TopButton"},
    };
    for (const GroupCase& c : cases) {
        Group(top, c.alpha, c.interactable, c.blocks);
        clicks.clear();
        Tap(kOnButton);
        if (c.receiver) {
            EXPECT_EQ(Clicks(c.receiver), 1) << c.what;
        }
        EXPECT_EQ(TotalClicks(), c.receiver ? 1 : 0) << c.what;
    }
}

TEST_F(HitTest, GroupsCombineDownTheTree) {
    // A container above the top view lets input through, although the view's own group blocks.
    SceneObject* container = world.CreateObject("Container", canvas);
    top->SetParent(container, false);
    Group(top, 1, true, true);
    Group(container, 1, true, false);
    Tap(kOnButton);
    EXPECT_EQ(Clicks("BottomButton"), 1);
    // A non-interactable container makes every button below it ignore presses.
    Group(container, 1, false, true);
    Tap(kOnButton);
    EXPECT_EQ(TotalClicks(), 1);
    EXPECT_FALSE(top->FindInChildren("TopButton")->GetComponent<engine::Button>()->IsInteractable());
}

TEST_F(HitTest, SiblingOrderDecidesWhichViewIsInFront) {
    Tap(kOnButton);
    EXPECT_EQ(Clicks("TopButton"), 1);
    bottom->SetAsLastSibling();
    Tap(kOnButton);
    EXPECT_EQ(Clicks("BottomButton"), 1);
    EXPECT_EQ(ui.Raycast(Screen(kOnButton)).object, bottom->FindInChildren("BottomButton"));
}

TEST_F(HitTest, GraphicsThatLetInputThroughOrAreOffDoNotCatchIt) {
    // The top view's backdrop and its button's image let presses through: the bottom button is reached.
    top->GetComponent<engine::Image>()->raycastTarget = false;
    top->FindInChildren("TopButton")->GetComponent<engine::Image>()->raycastTarget = false;
    Tap(kOnButton);
    EXPECT_EQ(Clicks("BottomButton"), 1);
    // Disabled graphics and inactive objects neither.
    top->GetComponent<engine::Image>()->raycastTarget = true;
    top->GetComponent<engine::Image>()->SetEnabled(false);
    Tap(kOnButton);
    EXPECT_EQ(Clicks("BottomButton"), 2);
    top->SetActive(false);
    Tap({600, 600});  // on the bottom view's backdrop: caught, but no button there
    EXPECT_EQ(TotalClicks(), 2);
    EXPECT_EQ(ui.Raycast(Screen({600, 600})).object, bottom);
}

TEST_F(HitTest, AHigherCanvasSortOrderIsInFrontWhateverItsCreation) {
    SceneObject* overlay = MakeCanvas("Overlay", -1);
    MakeButton("OverlayButton", overlay, kButtonRect);
    Tap(kOnButton);
    EXPECT_EQ(Clicks("TopButton"), 1);
    overlay->GetComponent<engine::Canvas>()->sortOrder = 1;
    Tap(kOnButton);
    EXPECT_EQ(Clicks("OverlayButton"), 1);
}

TEST_F(HitTest, AClickNeedsThePressAndTheReleaseOverTheSameButton) {
    MakeButton("Other", top, {400, 100, 200, 80});
    Press(kOnButton);
    Release({500, 140});  // released over another button
    ui.ProcessInput();
    EXPECT_EQ(TotalClicks(), 0);
    Press(kOnButton);
    Move({500, 140});
    Move(kOnButton);  // came back before releasing
    Release(kOnButton);
    ui.ProcessInput();
    EXPECT_EQ(Clicks("TopButton"), 1);
}

TEST_F(HitTest, MouseAndFingersPressTheirOwnButtonsAtTheSameTime) {
    MakeButton("Jump", top, {900, 100, 100, 100});
    Press(kOnButton, -1);
    Press({950, 150}, 3);
    ui.ProcessInput();
    EXPECT_TRUE(ui.IsPointerOverUi(3));
    Release({950, 150}, 3);
    Release(kOnButton, -1);
    ui.ProcessInput();
    EXPECT_EQ(Clicks("TopButton"), 1);
    EXPECT_EQ(Clicks("Jump"), 1);
    EXPECT_FALSE(ui.IsPointerOverUi(3));
}

TEST_F(HitTest, PressesOutsideEveryWidgetReachNothing) {
    top->GetComponent<engine::Image>()->raycastTarget = false;
    bottom->GetComponent<engine::Image>()->raycastTarget = false;
    Press({640, 600}, 4);
    ui.ProcessInput();
    EXPECT_FALSE(ui.IsPointerOverUi(4));
    EXPECT_EQ(ui.Raycast(Screen({640, 600})).object, nullptr);
}

}  // namespace
}  // namespace embers::test
