// The committed recordings of Level4, replayed by the real game binary headless from a save that names
// the level, through the start panel's continue button.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/pixel_image.hpp"
#include "tests/e2e/level4_save.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

std::string Recording(const std::string& name) {
    return std::string(EMBERS_TEST_CONTENT) + "/Recordings/" + name;
}

// The save goes in before the launch because the recording continues from it. The limit is 120 *
// 360 = 43200 frames, the same bound the route is written under: six minutes at 1/120 s a frame.
EmbersRun Replay(const EmbersProcess& game, const std::string& name) {
    game.Data().Write("testsave.json", kLevel4Save);
    return game.Run("", 120 * 360, {"--script", Recording(name)});
}

// The recording with a screenshot into `dir` at each frame it marks ("#shot NAME FRAME" lines).
std::string WithShots(const std::string& name, const TempDir& dir) {
    std::ifstream in(Recording(name));
    std::string script, line;
    while (std::getline(in, line)) {
        script += line + "\n";
        std::istringstream mark(line);
        std::string tag, shot;
        long frame = 0;
        // The tag test is needed because an input line can parse too: "120 move 1 0" gives tag
        // "120", shot "move" and frame 1. A line such as "900 quit" already fails at the number.
        if (mark >> tag >> shot >> frame && tag == "#shot")
            script += std::to_string(frame) + " screenshot " + (dir.Path() / (shot + ".png")).string() + "\n";
    }
    return script;
}

// Pixels of the bubble's warm text colour.
int TextPixels(const engine::PixelImage& image) {
    int count = 0;
    for (uint32_t p : image.pixels) {
        int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The upper bound on blue keeps white out. A pixel 0xFFF0D2A0 splits into 240, 210 and 160
        // and adds one; pure white has blue 255 and adds nothing.
        count += r > 235 && g > 205 && b > 140 && b < 200;
    }
    return count;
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
        // Each search starts at the previous step's match, so a step logged only before that point
        // fails.
        int found = run.Find(step, at);
        EXPECT_GE(found, at) << step;
        // A missing step leaves the position where it was: with at = 40 and found = -1 the check
        // fails, at stays 40, and the later steps are still tested in order.
        at = std::max(found, at);
    }
    EXPECT_EQ(run.Count("角色生命值变化：0"), 0) << "the player never dies";
    EXPECT_EQ(run.Count("[error]"), 0);
    // The ending plays once, to its end, before the way home.
    int started = run.Find("开启过场动画");
    EXPECT_GT(started, run.Find("收集物品迷宫中的左半块碎片"));
    EXPECT_GT(run.Find("timeline: Timelines/Ending plays on Cutscene", started), started);
    EXPECT_LT(run.Find("timeline: Timelines/Ending stops on Cutscene", started), run.Find("切换到场景Start"));
    EXPECT_EQ(run.Count("开启过场动画"), 1);
    EXPECT_EQ(run.Count("关闭过场动画"), 0) << "watched, not skipped";
    std::string save = game.Data().Read("testsave.json");
    for (const char* achievement : {"\"四面无光的皇冠\"", "\"完整的迷宫地图\""})
        EXPECT_NE(save.find(achievement), std::string::npos) << achievement << " in " << save;
    EXPECT_NE(save.find("\"scene\":\"Level4\""), std::string::npos)
        << "the start scene is never saved: " << save;
}

TEST(Level4Recordings, TheEndingShowsTheRoomThenTheOldFlameCloseUpWhileItsBubbleTypes) {
    EmbersProcess game;
    TempDir shots;
    game.Data().Write("testsave.json", kLevel4Save);
    // The script is passed as text here, not as a file, because the screenshot paths depend on
    // this run's temporary directory.
    EmbersRun run = game.Run(WithShots("Level4_clear.txt", shots), 120 * 360);
    ASSERT_EQ(run.exitCode, 0);
    auto wide = engine::LoadPng(shots.Path() / "wide.png");
    auto close = engine::LoadPng(shots.Path() / "close.png");
    // Both images are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(wide && close);
    // The loop uses one index for both images, which needs equal sizes.
    ASSERT_EQ(wide->pixels.size(), close->pixels.size());
    size_t differ = 0;
    for (size_t i = 0; i < wide->pixels.size(); ++i)
        differ += wide->pixels[i] != close->pixels[i];
    EXPECT_GT(static_cast<double>(differ) / static_cast<double>(wide->pixels.size()), 0.5) << "two shots";
    EXPECT_GT(TextPixels(*wide), 0) << "the old flame has begun to speak";
    // Relies on the check above: if the wide shot had no text, a single matching pixel in the
    // close-up would be enough. With 300 pixels in the wide shot, the close-up needs at least 601.
    EXPECT_GT(TextPixels(*close), 2 * TextPixels(*wide)) << "and has said much more by the close-up";
}

TEST(Level4Recordings, TheDeathRunDiesOnTheShardsInTheDarkAndRestartsThroughTheDeathPanel) {
    EmbersProcess game;
    EmbersRun run = Replay(game, "Level4_death.txt");
    EXPECT_EQ(run.exitCode, 0);
    int death = run.Find("角色生命值变化：0");
    EXPECT_GE(death, 0);
    // Searching from the death line ties the click to the restart that follows it.
    EXPECT_GT(run.Find("ui: click MoveOnButton", death), death);
    // One load comes from the continue button, the second from the restart.
    EXPECT_EQ(run.Count("Level4场景加载完毕！"), 2);
    EXPECT_EQ(run.Count("[error]"), 0);
}

TEST(Level4Recordings, TheSameRecordingGivesTheSameRun) {
    EmbersProcess first;
    EmbersProcess second;
    EmbersRun a = Replay(first, "Level4_clear.txt");
    EmbersRun b = Replay(second, "Level4_clear.txt");
    // Compares the whole log line by line, so anything that varies between runs, such as a
    // wall-clock time or an unseeded random value in a message, would break this test.
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(first.Data().Read("testsave.json"), second.Data().Read("testsave.json"));
}

}  // namespace
}  // namespace embers::test
