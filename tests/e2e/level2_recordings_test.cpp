// The committed recordings of Level2, replayed by the real game binary headless from a save naming it.

#include <gtest/gtest.h>

#include "tests/e2e/level2_recordings.hpp"
#include "tests/support/embers_process.hpp"

namespace embers::test {
namespace {

// Each test puts the prepared save in place, lets the game replay one script and then reads the
// log as a list of lines, where a greater index means a later event. Order is checked by starting
// a search at an earlier find, and the save file shows what the run left behind. The limit is
// 14400 frames, two minutes at the recordings' 1/120 s a frame.
constexpr long kFrames = 120 * 120;

class Level2Recordings : public ::testing::Test {
protected:
    // The save has to be written before the start, because the scripts enter the level through the
    // continue button. Afterwards the same file holds what the game saved.
    EmbersRun Play(const EmbersProcess& game, const std::string& recording) const {
        game.Data().Write("testsave.json", kLevel2Save);
        return game.Run("", kFrames, {"--script", Level2Recording(recording)});
    }
    // No error up to the line at `until` (what the next level does is its own business).
    static int ErrorsBefore(const EmbersRun& run, int until) {
        int errors = 0;
        for (int i = 0; i < until && i < static_cast<int>(run.lines.size()); ++i)
            errors += run.lines[i].find("[error]") != std::string::npos;
        return errors;
    }
};

TEST_F(Level2Recordings, TheClearRunCrossesTheMachinesTakesBothItemsAndLeavesByTheExit) {
    EmbersProcess game;
    EmbersRun run = Play(game, "Level2_clear.txt");
    EXPECT_EQ(run.exitCode, 0);
    int loaded = run.Find("Level2场景加载完毕！");
    EXPECT_GT(loaded, run.Find("存档内的场景：Level2")) << "entered through continue";
    // The mechanisms in the order the route meets them.
    int at = loaded;
    for (const char* step : {"当前方块名称：wood_plateform", "PulleyA上表面被碰撞", "PulleyA下表面被碰撞",
                             "收集物品齿轮", "收集物品小心身后", "切换到场景Level3"}) {
        int found = run.Find(step, at);
        EXPECT_GT(found, at) << step;
        // A step that is not found leaves `at` where it was, so it fails alone and the later steps
        // are still searched from the last good line.
        at = std::max(found, at);
    }
    int exit = run.Find("切换到场景Level3");
    EXPECT_EQ(run.Count("切换到场景Level3"), 1);
    EXPECT_EQ(run.Count("角色生命值变化：0"), 0) << "the player never dies";
    EXPECT_EQ(ErrorsBefore(run, exit), 0);
    std::string save = game.Data().Read("testsave.json");
    // The gear is collected too, but the expected list has no entry for it.
    EXPECT_NE(save.find(R"("AchievementList":["FirstHealthAdd","小心身后"])"), std::string::npos) << save;
    EXPECT_NE(save.find(R"("scene":"Level3")"), std::string::npos) << save;
}

TEST_F(Level2Recordings, TheDoorRunBouncesUpToTheUpperWayAndLeavesThroughTheDoor) {
    EmbersProcess game;
    EmbersRun run = Play(game, "Level2_door.txt");
    EXPECT_EQ(run.exitCode, 0);
    int item = run.Find("收集物品小心身后");
    int door = run.Find("切换到场景SecondMission");
    EXPECT_GT(item, 0);
    EXPECT_GT(door, item) << "the door opens for whoever carries \"小心身后\"";
    EXPECT_EQ(run.Count("切换到场景Level3"), 0) << "the lower exit is not taken";
    EXPECT_EQ(run.Count("角色生命值变化：0"), 0);
    EXPECT_EQ(ErrorsBefore(run, door), 0);
    // The log names SecondMission as the target, while the save must already name Level3.
    EXPECT_NE(game.Data().Read("testsave.json").find(R"("scene":"Level3")"), std::string::npos)
        << "the second way leads to Level3 as well";
}

TEST_F(Level2Recordings, TheDeathRunBurnsUpOnTheBridgeAndRestartsThroughTheDeathPanel) {
    EmbersProcess game;
    EmbersRun run = Play(game, "Level2_death.txt");
    EXPECT_EQ(run.exitCode, 0);
    int spikes = run.Find("当前方块名称：paddle");
    int death = run.Find("角色生命值变化：0", spikes);
    EXPECT_GE(spikes, 0);
    EXPECT_GT(death, spikes) << "the spikes under the burnt plank put the fire out";
    EXPECT_GT(run.Find("ui: click MoveOnButton", death), death);
    EXPECT_EQ(run.Count("Level2场景加载完毕！"), 2);
    EXPECT_EQ(run.Count("[error]"), 0);
}

TEST_F(Level2Recordings, TheShotRunStandsBeforeTheTurretUntilItsShotsPutTheFireOut) {
    EmbersProcess game;
    EmbersRun run = Play(game, "Level2_shot.txt");
    EXPECT_EQ(run.exitCode, 0);
    int death = run.Find("角色生命值变化：0");
    // This stops the test, since `death - 1` is used as an index below.
    ASSERT_GT(death, 0);
    int hits = 0;
    for (int i = 0; i < death; ++i)
        hits += run.lines[i].find("角色受到伤害：10") != std::string::npos;
    EXPECT_GE(hits, 5) << "shot again and again while it stands in the turret's sight";
    // Only the line directly before the death counts, so a new log message between the two would
    // fail this.
    EXPECT_NE(run.lines[death - 1].find("角色受到伤害"), std::string::npos) << "a shot puts the fire out";
    EXPECT_GT(run.Find("ui: click MoveOnButton", death), death);
    EXPECT_EQ(run.Count("Level2场景加载完毕！"), 2);
    EXPECT_EQ(run.Count("[error]"), 0);
}

TEST_F(Level2Recordings, TheSameRecordingGivesTheSameRun) {
    EmbersProcess first;
    EmbersProcess second;
    EmbersRun a = Play(first, "Level2_clear.txt");
    EmbersRun b = Play(second, "Level2_clear.txt");
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(first.Data().Read("testsave.json"), second.Data().Read("testsave.json"));
}

}  // namespace
}  // namespace embers::test
