// The committed recordings of Level3, replayed by the real game binary headless from a save that names
// the level, through the start panel's continue button.

#include <gtest/gtest.h>

#include "tests/e2e/level3_save.hpp"
#include "tests/support/embers_process.hpp"

namespace embers::test {
namespace {

// Replays recordings in the game process and judges them by the log and the save left behind.
// Replay puts the starting save into the process's data, then runs the named script, and the tests
// search the returned lines for events and their order. The recordings are tied to the level and
// the player's movement, so a change to either can make these tests fail until the recordings are
// written again.
std::string Recording(const std::string& name) {
    return std::string(EMBERS_TEST_CONTENT) + "/Recordings/" + name;
}

EmbersRun Replay(const EmbersProcess& game, const std::string& name) {
    game.Data().Write("testsave.json", kLevel3Save);
    return game.Run("", 120 * 240, {"--script", Recording(name)});
}

TEST(Level3Recordings, TheClearRunDashesThroughSlowMotionCollectsBothItemsAndLeavesWithTheKey) {
    EmbersProcess game;
    EmbersRun run = Replay(game, "Level3_clear.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("Level3场景加载完毕！"), 1);
    // In the order the route meets them: three dashes out of slow motion, the updraft twice, the key.
    int at = 0;
    // Each search starts where the last match was found, which enforces the order. When a step is
    // missing, max keeps the old position, so the later steps are still checked from there.
    for (const char* step :
         {"修改后的游戏timescale:0.8", "ui: click SpeedUpButton", "3C正常执行了冲刺行为",
          "修改后的游戏timescale:0.6", "3C正常执行了冲刺行为", "收集物品妄想突破天际的火光", "坠落",
          "收集物品想要游泳的小青蛙", "收集物品钥匙", "切换到场景Level4"}) {
        int found = run.Find(step, at);
        EXPECT_GE(found, at) << step;
        at = std::max(found, at);
    }
    // The list above names the dash only twice, so the total is checked separately.
    EXPECT_EQ(run.Count("3C正常执行了冲刺行为"), 3);
    EXPECT_EQ(run.Count("角色生命值变化：0"), 0) << "the player never dies";
    EXPECT_EQ(run.Count("[error]"), 0);
    std::string save = game.Data().Read("testsave.json");
    // The quotes are part of the search text, so only a complete JSON string matches, not a longer
    // name containing it.
    for (const char* achievement : {"\"妄想突破天际的火光\"", "\"想要游泳的小青蛙\""})
        EXPECT_NE(save.find(achievement), std::string::npos) << achievement << " in " << save;
    EXPECT_NE(save.find("\"scene\":\"Level4\""), std::string::npos) << save;
}

TEST(Level3Recordings, TheDeathRunFallsWithoutTheDashAndRestartsThroughTheDeathPanel) {
    EmbersProcess game;
    EmbersRun run = Replay(game, "Level3_death.txt");
    EXPECT_EQ(run.exitCode, 0);
    int death = run.Find("角色生命值变化：0");
    EXPECT_GE(death, 0);
    EXPECT_EQ(run.Count("3C正常执行了冲刺行为"), 0);
    // Searching from the death onwards proves that the click came after it.
    EXPECT_GT(run.Find("ui: click MoveOnButton", death), death);
    EXPECT_EQ(run.Count("Level3场景加载完毕！"), 2);
    EXPECT_EQ(run.Count("[error]"), 0);
}

TEST(Level3Recordings, TheSameRecordingGivesTheSameRun) {
    // Two processes, each given its own copy of the starting save by Replay, so the second run
    // does not continue from what the first one saved.
    EmbersProcess first;
    EmbersProcess second;
    EmbersRun a = Replay(first, "Level3_clear.txt");
    EmbersRun b = Replay(second, "Level3_clear.txt");
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(first.Data().Read("testsave.json"), second.Data().Read("testsave.json"));
}

}  // namespace
}  // namespace embers::test
