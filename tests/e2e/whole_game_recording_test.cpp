// The whole game in one committed recording, replayed by the real game binary headless from an empty data
// folder: a new game, the four levels one after another, the ending skipped, home to the start scene with
// every achievement.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "tests/support/embers_process.hpp"

namespace embers::test {
namespace {

TEST(WholeGameRecording, FromANewGameThroughTheFourLevelsHomeWithAllEightAchievements) {
    EmbersProcess game;
    EmbersRun run = game.Run("", 120 * 60 * 30,
                             {"--script", std::string(EMBERS_TEST_CONTENT) + "/Recordings/WholeGame.txt"});
    EXPECT_EQ(run.exitCode, 0);
    int at = 0;
    for (const char* step :
         {"Start场景加载完毕！", "ui: click StartButton", "Level1场景加载完毕！", "切换到场景Level2",
          "Level2场景加载完毕！", "切换到场景Level3", "Level3场景加载完毕！", "切换到场景Level4",
          "Level4场景加载完毕！", "切换到场景Start", "Start场景加载完毕！"}) {
        int found = run.Find(step, at);
        EXPECT_GE(found, at) << step;
        at = std::max(found, at) + 1;
    }
    // This player skips the ending with its button.
    int started = run.Find("开启过场动画");
    EXPECT_GT(started, run.Find("Level4场景加载完毕！"));
    EXPECT_GT(run.Find("ui: click CutsceneStopButton", started), started);
    EXPECT_GT(run.Find("关闭过场动画", started), started);
    EXPECT_LT(run.Find("关闭过场动画", started), run.Find("切换到场景Start"));
    EXPECT_EQ(run.Count("角色生命值变化：0"), 0) << "the player never dies";
    EXPECT_EQ(run.Count("[error]"), 0);

    auto save = nlohmann::json::parse(game.Data().Read("testsave.json"), nullptr, false);
    ASSERT_TRUE(save.is_object());
    std::vector<std::string> unlocked = save["AchievementList"];
    EXPECT_EQ(unlocked.size(), 8u);
    std::set<std::string> names(unlocked.begin(), unlocked.end());
    EXPECT_EQ(names, (std::set<std::string>{"FirstHealthAdd", "彼岸的花火", "绝境还生的一跃",
                                            "四面无光的皇冠", "完整的迷宫地图", "妄想突破天际的火光",
                                            "想要游泳的小青蛙", "小心身后"}));
    EXPECT_EQ(save["scene"], "Level4") << "the start scene is never saved as the last level";
}

}  // namespace
}  // namespace embers::test
