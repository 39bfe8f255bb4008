/*
 * Exercises the HUD panel and the panels pushed over it inside a running level. A test enters the
 * level, then sends commands to the shared architecture, presses buttons or calls the HUD
 * directly, and reads the outcome from widgets in the scene. Many checks follow the action with no
 * frame between, so they also require the reaction to be synchronous. EnterLevel has to come
 * first, because hud is null until it has run.
 */
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/achievement_script_object.hpp"
#include "game/core/change_game_scale.hpp"
#include "game/core/decrease_health_command.hpp"
#include "game/core/game_events.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/ui/death_panel.hpp"
#include "game/ui/setting_panel.hpp"
#include "tests/game/ui/hud_fixture.hpp"
#include "tests/support/event_recorder.hpp"

namespace embers::test {
namespace {

using Tavrin::Extend::ObjectExtentionMethod;

// Health is set before the HUD's first show, so 57 of 100 must read 0.57; the command then takes 7
// off, and 50 must read 0.50 without a frame being run.
TEST_F(HudTest, TheHealthBarShowsHealthAtTheFirstShowAndFollowsEveryChange) {
    EnterLevel(57);
    EXPECT_FLOAT_EQ(hud->GetHealthBar()->Value(), 0.57f);
    GameRootArchitecture::Interface().Send(DecreaseHealthCommand(7));
    EXPECT_FLOAT_EQ(hud->GetHealthBar()->Value(), 0.50f) << "within the same dispatch";
}

TEST_F(HudTest, TipsShowTheLastTextWithThePrefixAndHidingKeepsIt) {
    EnterLevel();
    engine::SceneObject* tips = hud->TipsPanel();
    EXPECT_TRUE(Hidden(*tips));
    hud->DisplayTipsPanel("向右走");
    // No hide comes between the two texts: the second must replace the first, with the prefix
    // appearing once.
    hud->DisplayTipsPanel("按空格跳跃");
    auto* text = ObjectExtentionMethod::FindChildGameObject(*tips, "TipsText")->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "提示：按空格跳跃");
    EXPECT_TRUE(Shown(*tips));
    hud->ShutDisplayPanel();
    EXPECT_TRUE(Hidden(*tips));
    EXPECT_EQ(text->GetText(), "提示：按空格跳跃");
}

TEST_F(HudTest, ThePopUpHidesOnePointFiveSecondsOfRealTimeAfterTheFirstDisplay) {
    EnterLevel();
    engine::SceneObject* popup = hud->AchievementPanel();
    AchievementScriptObject first{"FirstHealthAdd", "Sprites/Achievement/first_health_add", "第一次添柴"};
    AchievementScriptObject second{"彼岸的花火", "Sprites/Achievement/spider_lily", "彼岸的花火"};
    // Slow motion must not stretch the wait.
    GameRootArchitecture::Interface().Send(ChangeGameScale(0.5f));
    hud->DisplayAchievementPanel(first);
    EXPECT_TRUE(Shown(*popup));
    game.Frames(120);  // 1 s
    hud->DisplayAchievementPanel(second);
    auto* description =
        ObjectExtentionMethod::FindChildGameObject(*popup, "Description")->GetComponent<engine::Text>();
    EXPECT_EQ(description->GetText(), "彼岸的花火");
    EXPECT_EQ(ObjectExtentionMethod::FindChildGameObject(*popup, "AchievementImage")
                  ->GetComponent<engine::Image>()
                  ->sprite.path,
              "Sprites/Achievement/spider_lily");
    // A frame is 1/120 s, so 120 + 59 = 179 frames is about 1.492 s, and two more make 181, about
    // 1.508 s. Frame 180 is stepped over because summed float frame times may land on either side
    // of 1.5. A wait in scaled time would have reached only about 0.75 s, and one restarted by the
    // second display about 0.51 s, so either would leave the pop-up showing.
    game.Frames(59);
    EXPECT_TRUE(Shown(*popup));
    game.Frames(2);
    EXPECT_TRUE(Hidden(*popup)) << "the first display's wait ends 1.5 s after it";
}

TEST_F(HudTest, TheDashButtonFollowsTheTimeFactorAndSendsTheDash) {
    EnterLevel();
    engine::SceneObject* dash = Find("SpeedUpButton");
    auto* button = dash->GetComponent<engine::Button>();
    auto* image = dash->GetComponent<engine::Image>();
    EXPECT_FALSE(button->Enabled()) << "hidden until the factor differs from 1";
    // Created before the press, since the recorder holds only events published while it is alive.
    EventRecorder<SpeedUpEvent> dashes(GameRootArchitecture::Interface());
    GameRootArchitecture::Interface().Send(ChangeGameScale(0.8f));
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(image->Enabled());
    button->Press();
    EXPECT_EQ(dashes.Count(), 1u);
    GameRootArchitecture::Interface().Send(ChangeGameScale(1.0f));
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(image->Enabled());
}

TEST_F(HudTest, SettingsOpenOverTheHudAndTheHudTakesInputAgainWhenTheyClose) {
    EnterLevel();
    engine::SceneObject* view = hud->ActivePanel();
    ObjectExtentionMethod::FindChildGameObject(*view, "SettingButton")
        ->GetComponent<engine::Button>()
        ->Press();
    EXPECT_NE(dynamic_cast<SettingPanel*>(Panels().GetActivePanel()), nullptr);
    EXPECT_FALSE(Group(*view).blocksRaycasts);
    Panels().Pop();
    EXPECT_EQ(Panels().GetActivePanel(), hud);
    EXPECT_TRUE(Group(*view).blocksRaycasts);
}

TEST_F(HudTest, RemovedWidgetsThatTheHudHoldsReadAsAbsent) {
    EnterLevel();
    engine::SceneObject* view = hud->ActivePanel();
    // Removes a whole object here, but only two components below, where the object itself stays in
    // the scene.
    game.World().Destroy(ObjectExtentionMethod::FindChildGameObject(*view, "HealthBar"));
    engine::SceneObject* dash = Find("SpeedUpButton");
    game.World().Destroy(dash->GetComponent<engine::Image>());
    game.World().Destroy(dash->GetComponent<engine::Button>());
    ObjectExtentionMethod::FindChildGameObject(*view, "SettingButton")
        ->GetComponent<engine::Button>()
        ->Press();
    engine::SceneObject* settings = Find("SettingPanel");
    ASSERT_NE(settings, nullptr);
    game.World().Destroy(ObjectExtentionMethod::FindChildGameObject(*settings, "MusicVolumeSlider"));
    Panels().Pop();
    game.Frames(2);  // the removed objects' memory is released at the end of the frame

    // These reach the HUD after its bar, button and image are gone, so getting past them without a
    // crash is part of the test.
    GameRootArchitecture::Interface().Send(DecreaseHealthCommand(10));
    GameRootArchitecture::Interface().Send(ChangeGameScale(0.8f));
    Panels().Push(std::make_unique<SettingPanel>());  // shows the model's values again
    EXPECT_EQ(hud->GetHealthBar(), nullptr);
    EXPECT_EQ(ObjectExtentionMethod::FindChildGameObject(*settings, "MusicVolumeSlider"), nullptr);
    // The sibling slider is the control: it shows that the null above comes from the removal and
    // not from a lookup that finds nothing.
    EXPECT_NE(ObjectExtentionMethod::FindChildGameObject(*settings, "SoundVolumeSlider"), nullptr);
}

TEST_F(HudTest, TheDeathPanelRestartsTheSavedLevelOrReturnsToTheMenu) {
    EnterLevel();
    Panels().Push(std::make_unique<DeathPanel>());
    engine::SceneObject* death = Find("DeathPanel");
    Player().SetHealth(0);
    // Even a zero entry makes the map non-empty, so the check for an empty pack proves that the
    // entries were cleared, not just that the counts are zero.
    Player().GetBackPack()["firewood"] = 0;
    ObjectExtentionMethod::FindChildGameObject(*death, "MoveOnButton")
        ->GetComponent<engine::Button>()
        ->Press();
    // Read before any frame runs, so the press itself must restore the player; only the scene gets
    // frames to load.
    EXPECT_EQ(Player().GetHealth(), 100);
    EXPECT_TRUE(Player().GetBackPack().empty());
    ASSERT_TRUE(
        game.FramesUntil([&] { return Find("Level1 marker") != nullptr && Find("MainPanel") != nullptr; }));
    game.Frames(1);

    Panels().Push(std::make_unique<DeathPanel>());
    ObjectExtentionMethod::FindChildGameObject(*Find("DeathPanel"), "ReturnMenuButton")
        ->GetComponent<engine::Button>()
        ->Press();
    EXPECT_TRUE(Shown(*Find("AsyncLoadPanel"))) << "back to the menu behind the loading panel";
    EXPECT_TRUE(game.FramesUntil([&] { return Find("StartPanel") != nullptr; }));
}

}  // namespace
}  // namespace embers::test
