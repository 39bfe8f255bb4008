/*
 * Checks that the panel manager's stack, its register of panels and the views in the scene stay in
 * step as panels come and go. Each test boots to the start scene first, so the stack already holds
 * the start panel and the expected sizes count it. A single pop leaves a hidden view and a
 * registered panel behind for reuse, while PopAll destroys the views and empties the register. The
 * last two tests cover a push that finds no canvas and a lookup of a child that does not exist.
 */
#include "engine/ui/button.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/setting_panel.hpp"
#include "game/ui/start_panel.hpp"
#include "tests/game/tavrin/flow_fixture.hpp"

namespace embers::test {
namespace {

using Tavrin::Extend::ObjectExtentionMethod;
using PanelStackTest = FlowTest;

TEST_F(PanelStackTest, APushedPanelCoversTheOneBelowAndPoppingHandsInputBack) {
    BootToStartPanel();
    engine::SceneObject* start = Find("StartPanel");
    Panels().Push(std::make_unique<SettingPanel>());
    engine::SceneObject* settings = Find("SettingPanel");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Shown(*settings));
    // The pushed view has to be the last child of its parent: with three children, for example,
    // its index must be 2.
    EXPECT_EQ(settings->SiblingIndex(), static_cast<int>(settings->Parent()->Children().size()) - 1);
    EXPECT_EQ(Group(*start).alpha, 1) << "the panel below stays visible";
    EXPECT_FALSE(Group(*start).blocksRaycasts) << "but takes no input";
    EXPECT_EQ(Panels().StackSize(), 2u);

    Panels().Pop();
    EXPECT_TRUE(Hidden(*settings)) << "popped: transparent and inert, but still active";
    EXPECT_TRUE(Group(*start).blocksRaycasts);
    EXPECT_EQ(Find("SettingPanel"), settings) << "a hidden view can be found by name again";
    // The pop above removed the settings and this one removes the start panel, so the stack size
    // goes 2, 1, 0 and then stays at 0.
    Panels().Pop();
    Panels().Pop();  // popping an empty stack does nothing
    EXPECT_EQ(Panels().GetActivePanel(), nullptr);
}

TEST_F(PanelStackTest, PushingARegisteredPanelAgainReusesItsObjectAndViewWithoutRebinding) {
    BootToStartPanel();
    Panels().Push(std::make_unique<SettingPanel>());
    Tavrin::BasePanel* first = Panels().GetActivePanel();
    engine::SceneObject* view = Find("SettingPanel");
    Panels().Pop();
    // The manager is handed a new object for a path it already knows and must go on using the one
    // registered by the first push.
    Panels().Push(std::make_unique<SettingPanel>());
    EXPECT_EQ(Panels().GetActivePanel(), first);
    EXPECT_EQ(Find("SettingPanel"), view);
    auto* exit =
        ObjectExtentionMethod::FindChildGameObject(*view, "ExitButton")->GetComponent<engine::Button>();
    EXPECT_EQ(exit->ListenerCount(), 1u) << "events are bound once per panel object";

    exit->Press();
    // The start panel and the settings make a stack of 2, so one pop leaves 1. A listener bound
    // twice would pop twice and leave 0.
    EXPECT_EQ(Panels().StackSize(), 1u) << "one press pops once";
}

TEST_F(PanelStackTest, PushingThePanelOnTopAgainAddsNoSecondEntryButBringsItToTheFront) {
    BootToStartPanel();
    engine::SceneObject* start = Find("StartPanel");
    Panels().Push(std::make_unique<StartPanel>());
    EXPECT_EQ(Panels().StackSize(), 1u);
    EXPECT_TRUE(Shown(*start));
}

TEST_F(PanelStackTest, PopAllDestroysEveryViewAndForgetsEveryPanel) {
    BootToStartPanel();
    Panels().Push(std::make_unique<SettingPanel>());
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::SceneObject> start = Find("StartPanel");
    engine::Ref<engine::SceneObject> settings = Find("SettingPanel");
    Panels().PopAll();
    EXPECT_FALSE(start);
    EXPECT_FALSE(settings);
    EXPECT_EQ(Panels().RegisteredCount(), 0u);
    EXPECT_EQ(Panels().View(SettingPanel::path), nullptr);
}

TEST_F(PanelStackTest, WithoutACanvasThePushIsAbandonedAndThePanelBelowKeepsItsState) {
    BootToStartPanel();
    engine::SceneObject* start = Find("StartPanel");
    // A state's manager looks the canvas up again when the one it found is gone.
    game.World().Destroy(Find("Canvas"));
    // Capturing starts after the canvas is destroyed, so the count covers the push alone.
    LogCapture log;
    Panels().Push(std::make_unique<MainPanel>());
    EXPECT_EQ(log.Count("名为Canvas的画布不存在"), 1);
    // The remaining entry is the start panel's, although its view was destroyed along with the
    // canvas.
    EXPECT_EQ(Panels().StackSize(), 1u);
    EXPECT_EQ(Panels().Registered(MainPanel::path), nullptr);
    EXPECT_FALSE(start->IsAlive()) << "the start panel went with its canvas";
}

TEST_F(PanelStackTest, AMissingChildWarnsAndYieldsNothing) {
    BootToStartPanel();
    LogCapture log;
    EXPECT_EQ(ObjectExtentionMethod::FindChildGameObject(*Find("StartPanel"), "NoSuchButton"), nullptr);
    EXPECT_EQ(log.Count("StartPanel里找不到名为NoSuchButton的子对象"), 1);
}

}  // namespace
}  // namespace embers::test
