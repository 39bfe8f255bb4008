/*
 * Drives scene changes in the booted game and checks what each one leaves behind: the save file,
 * the panels, the music and the pause state. The tests boot to the start panel, trigger a load by
 * a click command or through the game root, then run frames until the target's start panel or
 * marker object appears. A click takes effect when the next frame runs, whereas LoadScene leaves
 * the old scene during the call itself, so some checks follow it with no frame between. Objects
 * expected to die are held by references that read as null afterwards; the loading panel, which
 * must survive, is held by a plain pointer.
 */
#include "engine/time/time.hpp"
#include "engine/ui/slider.hpp"
#include "game/achievements/load_system.hpp"
#include "game/tavrin/audio_manager.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/scene_states.hpp"
#include "tests/game/tavrin/flow_fixture.hpp"

namespace embers::test {
namespace {

using SceneFlowTest = FlowTest;

TEST_F(SceneFlowTest, BootWithASavedLevelKeepsItThroughTheStartSceneSave) {
    // The save must be in place before boot, since the level, events and achievements checked
    // below come from it. The start scene then saves again, and that write must not replace Level3
    // with its own name.
    game.Data().Write(
        "testsave.json",
        R"({"backpack":{"keys":["firewood"],"values":[3]},"EventDict":{"keys":["Collect:firewood"],"values":[1]},)"
        R"("AchievementList":["FirstHealthAdd"],"scene":"Level3"})");
    BootToStartPanel();
    EXPECT_EQ(Player().GetScene(), "Level3");
    EXPECT_TRUE(Player().GetBackPack().empty()) << "the saved backpack is not used at boot";
    // The text is compared exactly, so key order and spacing count too. Events and achievements
    // come through unchanged, while the backpack is written back empty.
    EXPECT_EQ(game.Data().Read("testsave.json"),
              R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":["Collect:firewood"],"values":[1]},)"
              R"("AchievementList":["FirstHealthAdd"],"scene":"Level3"})");
    EXPECT_TRUE(Hidden(*Find("AsyncLoadPanel"))) << "the boot load shows no loading panel";
    EXPECT_TRUE(Tavrin::AudioManager::GetAudioSourcePlayingState("startscene"));
}

TEST_F(SceneFlowTest, StartButtonLoadsTheLevelBehindTheLoadingPanelWhoseSliderClimbsToFull) {
    BootToStartPanel();
    engine::SceneObject* loadPanel = Find("AsyncLoadPanel");
    auto* slider = loadPanel->GetComponentInChildren<engine::Slider>();
    engine::Ref<engine::SceneObject> startView = Find("StartPanel");

    // The command queues the click; the frame after it delivers the click and starts the load.
    game.Command("click StartButton");
    game.Frames(1);
    EXPECT_FALSE(startView) << "the start state's panels are destroyed before the load";
    EXPECT_FALSE(Tavrin::AudioManager::GetAudioSourcePlayingState("startscene"));
    EXPECT_TRUE(Shown(*loadPanel));
    EXPECT_FALSE(Root().SceneSystem().IsReady());

    // The list begins with the value on the click's frame and gains one per further frame,
    // including the one where the marker appears. Three more frames therefore give the four values
    // expected below. The limit of 20 entries ends the loop if the level never comes.
    std::vector<float> shown{slider->Value()};
    while (!Find("Level1 marker") && shown.size() < 20) {
        game.Frames(1);
        shown.push_back(slider->Value());
    }
    EXPECT_EQ(shown, (std::vector<float>{0.0f, 0.3f, 0.6f, 1.0f}));
    EXPECT_TRUE(Root().SceneSystem().IsReady());
    EXPECT_NE(dynamic_cast<MainPanel*>(Panels().GetActivePanel()), nullptr);
    EXPECT_TRUE(Tavrin::AudioManager::GetAudioSourcePlayingState("scene1"));
    EXPECT_EQ(Player().GetScene(), "Level1");
    game.Frames(1);
    EXPECT_TRUE(Hidden(*loadPanel)) << "hidden on the first frame the load reports completion";
    EXPECT_EQ(Find("AsyncLoadPanel"), loadPanel) << "the loading panel survived the scene switch";
}

TEST_F(SceneFlowTest, ReturningToTheStartSceneShowsAFreshStartPanelAndRestartsItsMusic) {
    BootToStartPanel();
    engine::Ref<engine::SceneObject> firstView = Find("StartPanel");
    Root().LoadScene(std::make_unique<Level1Scene>(), true, true);
    ASSERT_TRUE(game.FramesUntil([&] { return Find("Level1 marker") != nullptr; }));
    EXPECT_FALSE(firstView);
    game.Frames(1);  // the loading panel, which takes every press, hides on the next frame

    game.Command("click ExitButton");  // the HUD's asks first
    game.Frames(1);
    EXPECT_TRUE(engine::Time::Paused()) << "the level stands still under the question";
    game.Command("click ConfirmButton");  // back to the menu, synchronously
    // The limit of 5 frames holds the return to being quick: this load goes without the loading
    // panel's climb.
    ASSERT_TRUE(game.FramesUntil([&] { return Find("StartPanel") != nullptr; }, 5));
    EXPECT_FALSE(Tavrin::AudioManager::GetAudioSourcePlayingState("scene1"));
    EXPECT_TRUE(Tavrin::AudioManager::GetAudioSourcePlayingState("startscene"));
    EXPECT_EQ(engine::FindObjectOfType<Tavrin::GameRoot>(), &Root())
        << "the start scene's second game root removed itself";
    // The start scene is loaded a second time here, and a duplicate audio manager must not remain
    // beside the surviving one.
    EXPECT_EQ(game.World().FindObjectsOfType<Tavrin::AudioManager>().size(), 1u);
    EXPECT_FALSE(engine::Time::Paused()) << "the menu runs";
}

// Each level is entered, given the machine sound and left again. Levels 2 and 4 must silence it
// and levels 1 and 3 must not, so a blanket stop on every exit would fail as well.
TEST_F(SceneFlowTest, LeavingALevelWithPulleysStopsTheMachineSoundAndOtherLevelsLeaveItAlone) {
    BootToStartPanel();
    for (auto [scene, stops] : {std::pair{"Level1", false}, std::pair{"Level2", true},
                                std::pair{"Level3", false}, std::pair{"Level4", true}}) {
        Root().LoadScene(MakeLevelScene(scene), true, true);
        ASSERT_TRUE(game.FramesUntil([&] { return Find(std::string(scene) + " marker") != nullptr; }));
        Tavrin::AudioManager::PlayAudio("updownmachine", false);
        Root().LoadScene(std::make_unique<StartScene>(), true);
        // Checked before any frame runs, so the sound has to stop while the level is being left,
        // not once the start scene has arrived.
        EXPECT_EQ(Tavrin::AudioManager::GetAudioSourcePlayingState("updownmachine"), !stops) << scene;
        ASSERT_TRUE(game.FramesUntil([&] { return Find("StartPanel") != nullptr; }));
        // Levels 1 and 3 leave the sound playing, so it is stopped here and the next round starts
        // from silence.
        Tavrin::AudioManager::StopAudio("updownmachine");
    }
}

TEST_F(SceneFlowTest, AMissingLoadingPanelIsReportedAndTheSceneStillLoads) {
    BootToStartPanel();
    game.World().Destroy(Find("AsyncLoadPanel"));
    // This frame lets the destruction settle before the load looks for the panel.
    game.Frames(1);
    LogCapture log;
    Root().LoadScene(std::make_unique<Level2Scene>(), true, true);
    EXPECT_EQ(log.Count("AsyncLoadPanel面板不存在"), 1);
    EXPECT_TRUE(game.FramesUntil([&] { return Find("Level2 marker") != nullptr; }));
}

TEST_F(SceneFlowTest, ContinueWithASavedLevelResetsThePlayerAndEntersItBehindTheLoadingPanel) {
    BootToStartPanel();
    // Written after boot, so Level2 can only be reached if the click reads the file again. The two
    // pieces of firewood and the lowered health show that the player is reset, not restored.
    game.Data().Write("testsave.json",
                      R"({"backpack":{"keys":["firewood"],"values":[2]},"EventDict":{"keys":[],"values":[]},)"
                      R"("AchievementList":[],"scene":"Level2"})");
    Player().SetHealth(30);
    game.Command("click ContinueButton");
    game.Frames(1);  // the pointer press and release arrive in the frame's input phase
    EXPECT_EQ(Player().GetHealth(), 100);
    EXPECT_TRUE(Player().GetBackPack().empty());
    EXPECT_TRUE(Shown(*Find("AsyncLoadPanel")));
    ASSERT_TRUE(game.FramesUntil([&] { return Find("Level2 marker") != nullptr; }));
    EXPECT_TRUE(Tavrin::AudioManager::GetAudioSourcePlayingState("scene2"));
}

}  // namespace
}  // namespace embers::test
