// The real game binary, headless, driven as a player would: clicks on the start panel, continue, the
// settings panel, quitting, and what the save file holds afterwards.

#include <gtest/gtest.h>

#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// Compared with the save file as plain text, so the order of the fields and the lack of spaces
// matter as much as the values. A change to how the save is written has to be made here too.
constexpr const char* kEmptySave =
    R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":[],"values":[]},"AchievementList":[],"scene":""})";

// Runs within one test share the process object's data folder, so a second run starts from the
// save the first one left. Each test begins with a new folder.
class GameFlowE2E : public ::testing::Test {
protected:
    // The shipped content with small fixture levels over it, until the real levels land.
    OverlayContent content{{GameWorld::ShippedContent(), FixturePath("flow")}};
    EmbersProcess game;

    // Each script line is a frame number and a command, and `frames` limits the length of the run.
    // A click at frame 30 in a run of 60 leaves 30 frames for its effects to show in the log.
    EmbersRun Run(const std::string& script, long frames) {
        return game.Run(script, frames, {"--content", content.Path().string()});
    }
    std::string Save() const { return game.Data().Read("testsave.json"); }
};

// With no save in the data folder the game logs that the file was not found, but as neither an
// error nor a warning: a first start is an ordinary case.
TEST_F(GameFlowE2E, AFreshBootShowsTheStartPanelAndWritesTheEmptySave) {
    EmbersRun run = Run("", 20);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("未找到文件"), 1);
    EXPECT_EQ(run.Count("Start场景加载完毕！"), 1);
    EXPECT_EQ(run.Count("[error]"), 0);
    EXPECT_EQ(run.Count("[warning]"), 0);
    EXPECT_EQ(Save(), kEmptySave);
}

TEST_F(GameFlowE2E, StartButtonLoadsLevel1BehindTheLoadingPanelAndSavesIt) {
    EmbersRun run = Run("30 click StartButton\n", 60);
    EXPECT_EQ(run.exitCode, 0);
    // Each search starts at the line the one before it found, so the comparisons below check the
    // order of click, loading and loaded, not just that the lines exist.
    int click = run.Find("ui: click StartButton");
    int async = run.Find("异步加载场景", click);
    int loaded = run.Find("Level1场景加载完毕！", async);
    EXPECT_GT(click, 0);
    EXPECT_GT(async, click);
    EXPECT_GT(loaded, async);
    EXPECT_GT(run.Find("主面板初始化完成", async), async) << "the level shows its HUD";
    EXPECT_EQ(
        Save(),
        R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":[],"values":[]},"AchievementList":[],"scene":"Level1"})");
}

// The first run has no level to continue to; the second finds a save written between the runs,
// while no game is running.
TEST_F(GameFlowE2E, ContinueLoadsTheSavedLevelOrSaysThereIsNone) {
    EmbersRun none = Run("30 click ContinueButton\n", 50);
    EXPECT_EQ(none.Count("存档内的场景："), 1);
    EXPECT_EQ(none.Count("还没有可用的存档"), 1);
    // The text leaves out the scene's name, so it would match a level's line too. A count of one
    // means that nothing was loaded after the boot.
    EXPECT_EQ(none.Count("场景加载完毕！"), 1) << "only the boot's start scene";

    // Level2 and not Level1, because the start button leads to Level1: loading Level2 shows that
    // the name came from the save.
    game.Data().Write(
        "testsave.json",
        R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":["Collect:firewood"],"values":[1]},)"
        R"("AchievementList":["FirstHealthAdd"],"scene":"Level2"})");
    EmbersRun saved = Run("30 click ContinueButton\n", 60);
    EXPECT_EQ(saved.Count("存档内的场景：Level2"), 1);
    EXPECT_EQ(saved.Count("Level2场景加载完毕！"), 1);
    EXPECT_EQ(Save(),
              R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":["Collect:firewood"],"values":[1]},)"
              R"("AchievementList":["FirstHealthAdd"],"scene":"Level2"})")
        << "the counts and achievements survive the continue";
}

TEST_F(GameFlowE2E, ContinueIntoALevelThatCannotBeLoadedGoesBackToTheStartPanelAndKeepsTheSave) {
    // Over the fixture levels: a broken Level3, and no Level4 at all.
    TempDir broken;
    // The JSON stops inside the objects array, so the file is there but cannot be parsed.
    broken.Write("Scenes/Level3.json", R"({"kind": "scene", "objects": [)");
    OverlayContent faulty{{GameWorld::ShippedContent(), FixturePath("flow"), broken.Path()}};
    // A further layer could replace Level4 but not take it away, so it is deleted from the merged
    // folder itself.
    for (const auto& entry : std::filesystem::directory_iterator(faulty.Path() / "Scenes")) {
        if (entry.path().stem() == "Level4") std::filesystem::remove(entry.path());
    }
    // A process of its own for each level, so the save and log of the Level3 case cannot affect
    // the Level4 case.
    for (std::string level : {"Level3", "Level4"}) {
        EmbersProcess player;
        // The adjacent literals are joined before the level is added, so for Level3 the text ends
        // in "scene":"Level3"}.
        const std::string save =
            R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":["Collect:firewood"],"values":[1]},)"
            R"("AchievementList":["FirstHealthAdd"],"scene":")" +
            level + R"("})";
        player.Data().Write("testsave.json", save);
        auto run = [&](const std::string& script, long frames) {
            return player.Run(script, frames, {"--content", faulty.Path().string()});
        };

        EmbersRun failed = run("30 click ContinueButton\n", 80);
        // The failed load is handled inside the game: the run still ends with status 0.
        EXPECT_EQ(failed.exitCode, 0) << level;
        int error = failed.Find(level + "场景加载失败！");
        EXPECT_GT(error, failed.Find("存档内的场景：" + level)) << level;
        // Searched from the error onwards, since the boot has already logged the same line once.
        EXPECT_GT(failed.Find("Start场景加载完毕！", error), error) << level << ": back at the start scene";
        EXPECT_EQ(player.Data().Read("testsave.json"), save) << level << ": the save still names the level";

        // It happens again on the next start, and each time the start panel takes input again.
        EmbersRun again = run("30 click ContinueButton\n80 click StartButton\n", 120);
        // The click at frame 80 follows the failed load. Level1 can load after the error only if
        // the start panel took that click.
        int errorAgain = again.Find(level + "场景加载失败！");
        EXPECT_GT(errorAgain, 0) << level;
        EXPECT_GT(again.Find("Level1场景加载完毕！", errorAgain), errorAgain) << level;
    }
}

TEST_F(GameFlowE2E, StartLevelBootsTheGameAndThenEntersTheLevelAsContinueWould) {
    // The save names Level1 while the command line asks for Level2, so the save read at the end
    // shows which of the two was entered.
    game.Data().Write(
        "testsave.json",
        R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":["Collect:firewood"],"values":[1]},)"
        R"("AchievementList":["FirstHealthAdd"],"scene":"Level1"})");
    EmbersRun run = game.Run("", 60, {"--content", content.Path().string(), "--start-level", "Level2"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[error]"), 0);
    // The four lines must come in this order: start scene, request, loading, level. The last two
    // searches each begin at the line before, so an earlier load cannot stand in for them.
    int boot = run.Find("Start场景加载完毕！");
    int asked = run.Find("命令行指定的关卡：Level2");
    int load = run.Find("异步加载场景", asked);
    int level = run.Find("Level2场景加载完毕！", load);
    EXPECT_GE(boot, 0) << "the game boots into its start scene first";
    EXPECT_GT(asked, boot);
    EXPECT_GT(load, asked) << "behind the loading panel";
    EXPECT_GT(level, load);
    EXPECT_GT(run.Find("主面板初始化完成", load), load) << "the level shows its HUD";
    // Only the scene differs from the save written above; the firewood count and the achievement
    // are carried over.
    EXPECT_EQ(Save(),
              R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":["Collect:firewood"],"values":[1]},)"
              R"("AchievementList":["FirstHealthAdd"],"scene":"Level2"})");

    // "Nowhere" names no scene at all. "Start" is a scene, the one the game boots into, but it is
    // refused as well because it is not a level.
    for (const char* unknown : {"Nowhere", "Start"}) {
        EmbersRun refused =
            game.Run("", 20, {"--content", content.Path().string(), "--start-level", unknown});
        EXPECT_EQ(refused.exitCode, 1) << unknown;
        EXPECT_EQ(refused.Count(std::string("has no level \"") + unknown + "\""), 1) << unknown;
    }
}

TEST_F(GameFlowE2E, TheSettingsPanelTakesTheSliderValuesAndClosesBackToTheStartPanel) {
    // ExitButton at frame 26 must reach the settings panel. The start panel has a button of the
    // same name that ends the game, and then the click at frame 30 would load nothing.
    EmbersRun run =
        Run("20 click SettingButton\n"
            "22 slider MusicVolumeSlider 0.3\n"
            "24 slider SoundVolumeSlider 0\n"
            "26 click ExitButton\n"
            "30 click StartButton\n",
            60);
    EXPECT_EQ(run.exitCode, 0);
    // A slider command that finds no slider taking input logs an error, so a count of zero also
    // shows that both sliders were reached.
    EXPECT_EQ(run.Count("[error]"), 0);
    EXPECT_GE(run.Find("ui: click ExitButton"), 0);
    EXPECT_EQ(run.Count("Level1场景加载完毕！"), 1)
        << "the start panel takes input again once settings closed";
}

TEST_F(GameFlowE2E, TheHudExitButtonWorksOnceTheHudSettingsPanelWasOpenedAndClosed) {
    // The closed settings panel stays active and findable by name, only hidden; its own "ExitButton"
    // and sliders must not take the scripted input meant for what is shown.
    EmbersRun run =
        Run("30 click StartButton\n"
            "80 click SettingButton\n"
            "90 click ExitButton\n"
            "95 slider MusicVolumeSlider 0.2\n"
            "100 click ExitButton\n"
            "105 click ConfirmButton\n",
            140);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("ui: slider: no slider named \"MusicVolumeSlider\" is shown and takes input"), 1);
    // The one error is the refused slider command at frame 95, which the script sends on purpose
    // after the panel has closed.
    EXPECT_EQ(run.Count("[error]"), 1);
    // Logged for the HUD's own exit button, so it tells the click at frame 100 from the one at
    // frame 90 that closed the settings.
    int back = run.Find("按下了返回按钮");
    EXPECT_GT(back, run.Find("Level1场景加载完毕！"));
    EXPECT_GT(run.Find("ui: click ConfirmButton", back), back) << "the HUD's exit asks first";
    EXPECT_GT(run.Find("Start场景加载完毕！", back), back) << "the HUD's exit leads back to the menu";
}

TEST_F(GameFlowE2E, ExitButtonEndsTheProcessWithStatusZero) {
    // The frame limit is far beyond the click, so the run is meant to end by the button and not by
    // running out of frames.
    EmbersRun run = Run("25 click ExitButton\n", 100000);
    EXPECT_EQ(run.exitCode, 0);
    // Status 0 is also what a run that uses up its frames returns, so this line is what proves the
    // quit.
    EXPECT_EQ(run.Count("platform: the application quits"), 1);
}

TEST_F(GameFlowE2E, ACorruptSaveBootsCleanlyAndIsKeptAside) {
    // A save cut off in the middle of a string, as an interrupted write might leave it.
    game.Data().Write("testsave.json", "{\"backpack\": {\"keys\": [\"fire");
    EmbersRun run = Run("", 20);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("is not a valid save"), 1);
    EXPECT_EQ(run.Count("ui: notice 存档损坏，已另存为 testsave.json.bad"), 1)
        << "the player is told on screen";
    // The broken text is kept unchanged under the new name, while a new empty save takes its
    // place.
    EXPECT_EQ(game.Data().Read("testsave.json.bad"), "{\"backpack\": {\"keys\": [\"fire");
    EXPECT_EQ(Save(), kEmptySave);
    EXPECT_EQ(run.Count("Start场景加载完毕！"), 1);
}

TEST_F(GameFlowE2E, ASaveThatCannotBeWrittenAndAScreenshotAreToldOnScreen) {
    // A folder where the save's temporary file goes: the write fails even for root.
    std::filesystem::create_directories(game.DataDir() / "testsave.json.tmp");
    EmbersRun run = Run("20 key F12\n", 40);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("save: cannot write"), 1);
    EXPECT_EQ(run.Count("ui: notice 存档无法写入"), 1);
    // The data folder is new, so the first screenshot gets number 0001. It is still saved although
    // the save file cannot be written.
    EXPECT_EQ(run.Count("ui: notice 截图已保存：screenshot-0001.png"), 1);
    EXPECT_TRUE(std::filesystem::exists(game.DataDir() / "screenshots" / "screenshot-0001.png"));
}

}  // namespace
}  // namespace embers::test
