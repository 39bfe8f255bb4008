// The real game binary, headless and seeded, on the enemies' fixture level (tests/fixtures/enemies): a
// fixed shooter guards the right, a patrolling shooter with its chase zone the left. The player walks
// into the fixed shooter's sight and takes its shots, then walks into the chase zone, is hunted down
// and dies, and the death panel's restart brings the level back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

constexpr const char* kHit = "角色受到伤害：10";

// Frames for a timer growing by 1/120 s a frame to reach `seconds`, summed in floats as the enemies sum it.
int FramesToReach(float seconds) {
    float timer = 0;
    int frames = 0;
    while (timer < seconds) {
        timer += GameWorld::kFrameTime;
        ++frames;
    }
    return frames;
}

class EnemiesE2E : public ::testing::Test {
protected:
    OverlayContent content{{GameWorld::ShippedContent(), FixturePath("enemies")}};
    EmbersProcess game;
    TempDir shots;

    // New game from the start panel; walk right into the fixed shooter's sight (it sees from x 3) and
    // stand at about x 6; walk left into the chase zone (from x -3) and stand there until dead; restart.
    std::string Script(const std::string& shot) const {
        return "6 click StartButton\n"
               "80 move 1 0\n"
               "240 move 0 0\n"
               "900 move -1 0\n"
               "1250 move 0 0\n"
               "1500 screenshot " +
               shot +
               "\n"
               "3400 click MoveOnButton\n";
    }
    EmbersRun Run(long frames, const EmbersProcess& process) const {
        return process.Run(Script((shots.Path() / "chase.png").string()), frames,
                           {"--content", content.Path().string(), "--seed", "7"});
    }
    EmbersRun Run(long frames) const { return Run(frames, game); }
};

// The health the log reports after line `index`: the value of the next health change line.
int HealthAfter(const EmbersRun& run, int index) {
    int line = run.Find("角色生命值变化：", index);
    if (line < 0) return -1;
    const std::string& text = run.lines[line];
    return std::stoi(text.substr(text.rfind("：") + std::string("：").size()));
}

TEST_F(EnemiesE2E, EachHitTakesTheBulletsDamageTheChaseKillsAndTheDeathPanelRestartsTheLevel) {
    EmbersRun run = Run(3600);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[error]"), 0);
    EXPECT_EQ(run.Count("[warning]"), 0);
    int loaded = run.Find("Level1场景加载完毕！");
    int firstHit = run.Find(kHit, loaded);
    ASSERT_GT(firstHit, loaded);
    // Each hit takes exactly the bullet's damage off the health the log showed last.
    int health = 100;
    for (int i = loaded; i < static_cast<int>(run.lines.size()) && health > 0; ++i) {
        if (run.lines[i].find(kHit) != std::string::npos) {
            EXPECT_EQ(HealthAfter(run, i), std::max(health - 10, 0)) << run.lines[i + 1];
        }
        if (run.lines[i].find("角色生命值变化：") != std::string::npos) health = HealthAfter(run, i);
    }
    int dead = run.Find("角色生命值变化：0", firstHit);
    ASSERT_GT(dead, firstHit) << "the chase ends the player";
    EXPECT_GE(run.Count(kHit), 8);
    EXPECT_GT(run.Find("ui: click MoveOnButton", dead), dead);
    EXPECT_GT(run.Find("Level1场景加载完毕！", dead), dead) << "the restart loads the level again";
    EXPECT_EQ(run.Count("Level1场景加载完毕！"), 2);
    EXPECT_EQ(run.Find("角色受到伤害", run.Find("Level1场景加载完毕！", dead)), -1)
        << "the restarted level begins in peace";
}

TEST_F(EnemiesE2E, WhileThePlayerStandsInSightTheFixedShootersHitsComeShootSpeedPlusShootTimeApart) {
    // The fixture's fixed shooter: shootSpeed 1.0 s, shootTime 0.57 s; its idle timer and its attack
    // timer are each checked once before they first grow. A whole number of 0.1 s (five physics steps),
    // so that each shot meets the physics steps in the same phase.
    const int rhythm = FramesToReach(1.0f) + FramesToReach(0.57f) + 2;
    ASSERT_EQ(rhythm % 12, 0);
    auto hitsBy = [&](long frames) { return Run(frames).Count(kHit); };
    // The frame of the second hit (the player stands still from frame 240 on).
    long low = 240;
    long high = 1250;
    ASSERT_LT(hitsBy(low), 2);
    ASSERT_GE(hitsBy(high), 2);
    while (high - low > 1) {
        long mid = (low + high) / 2;
        (hitsBy(mid) >= 2 ? high : low) = mid;
    }
    const long second = high;
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(hitsBy(second + k * rhythm - 1), 1 + k) << "not before its frame";
        EXPECT_EQ(hitsBy(second + k * rhythm), 2 + k) << "on its frame";
    }
}

TEST_F(EnemiesE2E, TheSameSeededRunGivesTheSameLogAndTheSameScreenshot) {
    EmbersProcess other;
    EmbersRun a = Run(1600, game);
    std::string first = shots.Read("chase.png");
    EmbersRun b = Run(1600, other);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_GT(a.Count("render: screenshot"), 0);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, shots.Read("chase.png"));
}

}  // namespace
}  // namespace embers::test
