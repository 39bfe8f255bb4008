// The forgiving jumps of the shipped player, played headless on a fixture ledge: a jump a moment after
// running off the edge still counts, and a jump pressed a moment before landing fires on landing.
//
// The fixture scene "JumpLedge" pins the player's speed, jump and gravity, so the frames below follow
// from it alone; the grace and buffer times are the player template's. The player starts at the origin
// over a ledge whose edge is at x = 3 and runs right from frame 60: its ground check last finds the
// ledge in frame 188, and it lands on the floor 3 below in frame 256. Frames are 1/120 s.

#include <gtest/gtest.h>

#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

const std::string kJumped = "[info] 触发了jump";

constexpr long kLastOnTheLedge = 188;
constexpr long kLanding = 256;

EmbersRun RunOnTheLedge(long jumpFrame) {
    OverlayContent content{{GameWorld::ShippedContent(), FixturePath("jumps")}};
    EmbersProcess game;
    std::string script = "60 move 1 0\n" + std::to_string(jumpFrame) + " jump\n";
    return game.Run(script, 400, {"--content", content.Path().string(), "--scene", "JumpLedge"});
}

TEST(JumpTiming, AJumpJustAfterRunningOffTheLedgeCountsAndALateOneDoesNot) {
    struct Case {
        const char* what;
        long frame;  // the press reaches the player before that frame's ground check
        bool jumps;
    };
    const Case cases[] = {
        {"0.05 s after leaving the ledge", kLastOnTheLedge + 1 + 6, true},
        {"0.12 s after leaving the ledge", kLastOnTheLedge + 1 + 14, false},
    };
    for (const Case& c : cases) {
        EmbersRun run = RunOnTheLedge(c.frame);
        EXPECT_EQ(run.Count("[error]") + run.Count("[warning]"), 0) << c.what;
        EXPECT_EQ(run.CountExact(kJumped), c.jumps ? 1 : 0) << c.what;
        // Landing on the floor comes after the jump, or without one: the late press is not kept for it.
        int floor = run.Find("播放了落地音效", run.Find("播放了落地音效") + 1);
        EXPECT_GT(floor, 0) << c.what;
        if (c.jumps) {
            EXPECT_LT(run.FindExact(kJumped), floor) << c.what << ": in the air";
        }
    }
}

TEST(JumpTiming, AJumpPressedJustBeforeLandingFiresOnLanding) {
    struct Case {
        const char* what;
        long frame;
        bool jumps;
    };
    const Case cases[] = {
        {"0.08 s before landing", kLanding - 10, true},
        {"0.12 s before landing", kLanding - 15, false},
    };
    for (const Case& c : cases) {
        EmbersRun run = RunOnTheLedge(c.frame);
        EXPECT_EQ(run.Count("[error]") + run.Count("[warning]"), 0) << c.what;
        int floor = run.Find("播放了落地音效", run.Find("播放了落地音效") + 1);
        ASSERT_GT(floor, 0) << c.what;
        EXPECT_EQ(run.CountExact(kJumped), c.jumps ? 1 : 0) << c.what;
        if (c.jumps) {
            EXPECT_GT(run.FindExact(kJumped), floor) << c.what << ": on landing, not in the air";
        }
    }
}

}  // namespace
}  // namespace embers::test
