// The committed recordings of Level4, replayed by the real game binary headless from a save that names
// the level, through the start panel's continue button.

#include <gtest/gtest.h>

#include "tests/e2e/level4_save.hpp"
#include "tests/support/embers_process.hpp"

namespace embers::test {
namespace {

std::string Recording(const std::string& name) {
    return std::string(EMBERS_TEST_CONTENT) + "/Recordings/" + name;
}

EmbersRun Replay(const EmbersProcess& game, const std::string& name) {
    game.Data().Write("testsave.json", kLevel4Save);
    return game.Run("", 120 * 360, {"--script", Recording(name)});
}

TEST(Level4Recordings, TheClearRunTakesTheCrownAndTheWholeMapRidesEveryMachineAndGoesHome) {
    EmbersProcess game;
    EmbersRun run = Replay(game, "Level4_clear.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("Level4场景加载完毕！"), 1);
    // In the order the route meets them.
    int at = 0;
    for (const char* step :
         {"收集物品四面无光的皇冠", "碰撞到了SwingLift", "碰撞到了PulleyA", "收集物品迷宫中的右半块碎片",
          "收集物品迷宫中的左半块碎片", "成就系统调试，记录事件：Collect:迷宫中的左半块碎片",
          "碰撞到了ClimbLift", "碰撞到了Ferry", "修改后的游戏timescale:0.7", "3C正常执行了冲刺行为", "坠落",
          "碰撞到了Turner", "切换到场景Start", "Start场景加载完毕！"}) {
        int found = run.Find(step, at);
        EXPECT_GE(found, at) << step;
        at = std::max(found, at);
    }
    EXPECT_EQ(run.Count("角色生命值变化：0"), 0) << "the player never dies";
    EXPECT_EQ(run.Count("[error]"), 0);
    std::string save = game.Data().Read("testsave.json");
    for (const char* achievement : {"\"四面无光的皇冠\"", "\"完整的迷宫地图\""})
        EXPECT_NE(save.find(achievement), std::string::npos) << achievement << " in " << save;
    EXPECT_NE(save.find("\"scene\":\"Level4\""), std::string::npos)
        << "the start scene is never saved: " << save;
}

TEST(Level4Recordings, TheDeathRunDiesOnTheShardsInTheDarkAndRestartsThroughTheDeathPanel) {
    EmbersProcess game;
    EmbersRun run = Replay(game, "Level4_death.txt");
    EXPECT_EQ(run.exitCode, 0);
    int death = run.Find("角色生命值变化：0");
    EXPECT_GE(death, 0);
    EXPECT_GT(run.Find("ui: click MoveOnButton", death), death);
    EXPECT_EQ(run.Count("Level4场景加载完毕！"), 2);
    EXPECT_EQ(run.Count("[error]"), 0);
}

TEST(Level4Recordings, TheSameRecordingGivesTheSameRun) {
    EmbersProcess first;
    EmbersProcess second;
    EmbersRun a = Replay(first, "Level4_clear.txt");
    EmbersRun b = Replay(second, "Level4_clear.txt");
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(first.Data().Read("testsave.json"), second.Data().Read("testsave.json"));
}

}  // namespace
}  // namespace embers::test
