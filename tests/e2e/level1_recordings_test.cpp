// The committed recordings of Level1, replayed by the real game binary headless.

#include <gtest/gtest.h>

#include "tests/support/embers_process.hpp"

namespace embers::test {
namespace {

// Starts the game as a separate process, feeds it a recorded script and judges the run by its log
// lines and the save it leaves. The scripts tie each input to a frame number, so after a change to
// the level a jump can come at the wrong place until they are written again.
std::string Recording(const std::string& name) {
    return std::string(EMBERS_TEST_CONTENT) + "/Recordings/" + name;
}

TEST(Level1Recordings, TheClearRunCollectsTheItemsAndPassesTheExit) {
    EmbersProcess game;
    EmbersRun run = game.Run("", 6000, {"--script", Recording("Level1_clear.txt")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("Level1场景加载完毕！"), 1);
    EXPECT_EQ(run.Count("收集物品彼岸的花火"), 1);
    EXPECT_EQ(run.Count("收集物品绝境还生的一跃"), 1);
    EXPECT_GE(run.Count("收集物品firewood"), 2);
    EXPECT_GE(run.Count("当前方块名称：wood_plateform"), 10) << "the bridge burns under the player";
    EXPECT_EQ(run.Count("角色生命值变化：0"), 0);
    EXPECT_EQ(run.Count("切换到场景Level2"), 1);
    EXPECT_EQ(run.Count("Level2场景加载完毕！"), 1) << "the machine caves follow";
    // The match includes the closing bracket, so a missing, extra or reordered achievement fails
    // here.
    EXPECT_NE(game.Data()
                  .Read("testsave.json")
                  .find("\"AchievementList\":[\"FirstHealthAdd\",\"彼岸的花火\",\"绝境还生的一跃\"]"),
              std::string::npos);
}

TEST(Level1Recordings, TheDeathRunDiesOnTheSpikesAndRestartsThroughTheDeathPanel) {
    EmbersProcess game;
    EmbersRun run = game.Run("", 6000, {"--script", Recording("Level1_death.txt")});
    EXPECT_EQ(run.exitCode, 0);
    int death = run.Find("当前方块名称：paddle");
    EXPECT_GE(death, 0);
    // The search starts at the spikes and must end on a later line, so an earlier click does not
    // count.
    EXPECT_GT(run.Find("ui: click MoveOnButton", death), death);
    EXPECT_EQ(run.Count("Level1场景加载完毕！"), 2);
    EXPECT_EQ(run.Count("[error]"), 0);
}

TEST(Level1Recordings, TheSameRecordingGivesTheSameRun) {
    EmbersProcess first;
    EmbersProcess second;
    auto a = first.Run("", 6000, {"--script", Recording("Level1_death.txt")});
    auto b = second.Run("", 6000, {"--script", Recording("Level1_death.txt")});
    // Whole logs are compared, so a line that varies between runs, such as one with the time of
    // day, fails this.
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(first.Data().Read("testsave.json"), second.Data().Read("testsave.json"));
}

}  // namespace
}  // namespace embers::test
