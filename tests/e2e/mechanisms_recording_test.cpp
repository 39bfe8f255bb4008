// The mechanisms fixture level, played by its committed recording through the real game binary.

#include <gtest/gtest.h>

#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

class MechanismsRecording : public ::testing::Test {
protected:
    // The same two layers, in the same order, that the recording's writer plays on; a recording is
    // bound to frames, so a different level under it would put its inputs in the wrong places.
    OverlayContent content{{GameWorld::ShippedContent(), FixturePath("mechanisms")}};

    EmbersRun Play(const EmbersProcess& game) const {
        std::string recording = (FixturePath("mechanisms") / "Recordings" / "Level3_mechanisms.txt").string();
        // 14,400 frames, the limit the writer also plays under: two minutes at 1/120 s a frame.
        return game.Run(
            "", 120 * 120,
            {"--content", content.Path().string(), "--start-level", "Level3", "--script", recording});
    }
};

TEST_F(MechanismsRecording, CrossesEveryMechanismToTheExitTheSameWayEachTime) {
    // Two processes, so no state held in memory by the first run can reach the second.
    EmbersProcess first;
    EmbersProcess second;
    EmbersRun a = Play(first);
    EmbersRun b = Play(second);
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.Count("Level3场景加载完毕！"), 1);
    // In the order the route meets them.
    int at = 0;
    for (const char* step : {"坠落", "碰撞了当前碰撞物体名称Ground", "PulleyA上表面被碰撞",
                             "PulleyA下表面被碰撞", "切换到场景Start", "Start场景加载完毕！"}) {
        // The search starts at the last match itself, not after it, so two steps may be met by one
        // log line.
        int found = a.Find(step, at);
        EXPECT_GE(found, at) << step;
        // A step that is not found leaves the position alone, and the later steps are still
        // checked from the last good one.
        at = std::max(found, at);
    }
    EXPECT_EQ(a.Count("角色生命值变化：0"), 0) << "the player never dies";
    EXPECT_EQ(a.Count("[error]"), 0);
    EXPECT_EQ(a.lines, b.lines) << "the same log, the exit line included, on both runs";
}

TEST_F(MechanismsRecording, TheLevelPassesTheLevelCheck) {
    EmbersProcess game;
    EmbersRun run = game.Run("", 0, {"--check-scene", "Level3", "--content", content.Path().string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("check-scene: Level3: no problems"), 1);
}

}  // namespace
}  // namespace embers::test
