// Writes content/Recordings/Level2_clear.txt, Level2_door.txt, Level2_death.txt and Level2_shot.txt by
// playing Level2 in-process from a save that names it, through the start panel's continue button, and
// noting every input on the frame it happens. Run by hand after changing Level2 or the player:
//   build/default/tests/e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteLevel2Recordings*'
// With EMBERS_ROUTE_SHOTS=DIR set, it also takes a screenshot at every stage of the way into DIR.

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>

#include "tests/e2e/level2_recordings.hpp"
#include "tests/e2e/level2_route.hpp"

namespace embers::test {
namespace {

// One recorded run: the game in-process, continued into Level2.
struct RecordedRun {
    RecordedRun() {
        route.Continue();
        entered = r.frame;
    }
    // Plays the legs and writes the recording, with the game time the level took.
    void Record(const std::vector<Leg>& legs, const std::string& file, const std::string& what) {
        ASSERT_TRUE(r.Play(legs, kLevel2Frames))
            << file << ": the route stalled at frame " << r.frame << ", x = " << r.X();
        r.lines.push_back(std::to_string(r.frame + 60) + " quit");
        std::ofstream out(Level2Recording(file));
        out << "# " << what
            << "\n# Written by the e2e test WriteLevel2Recordings from a save naming Level2; the "
            << "frame time is 1/120 s;\n# " << std::fixed << std::setprecision(1)
            << (r.frame - entered) / 120.0f << " s of game time from landing in the level to the end.\n";
        for (const auto& l : r.lines)
            out << l << "\n";
    }

    GameWorld game;
    RoutePlayer r{game};
    Level2Route route{game, r};
    long entered = 0;
};

TEST(Level2RecordingWriter, DISABLED_WriteLevel2Recordings) {
    {
        RecordedRun run;
        run.Record(
            Then(run.route.ToTheSpringHall(), run.route.ToTheExit()), "Level2_clear.txt",
            "Continues into Level2, crosses every mechanism, takes the gear and \"小心身后\" and leaves by "
            "the exit.");
        EXPECT_EQ(run.route.Log().Count("角色生命值变化：0"), 0);
    }
    {
        RecordedRun run;
        run.Record(
            Then(run.route.ToTheSpringHall(), run.route.ToTheDoor()), "Level2_door.txt",
            "Continues into Level2 and leaves by the upper way, over the spring pad and through the door.");
        EXPECT_EQ(run.route.Log().Count("角色生命值变化：0"), 0);
    }
    // The deaths end on the death panel's restart.
    auto restart = [](RecordedRun& run, std::vector<Leg> legs) {
        legs.push_back({"", [&] { return run.r.Wait(30); }});
        legs.push_back(
            {"click MoveOnButton", [&] { return run.route.Log().Count("Level2场景加载完毕！") == 2; }});
        return legs;
    };
    {
        RecordedRun run;
        run.Record(
            restart(run, run.route.ToTheBurningBridge()), "Level2_death.txt",
            "Continues into Level2, burns up on the first bridge and restarts through the death panel.");
    }
    {
        RecordedRun run;
        run.Record(restart(run, run.route.IntoTheTurretsSight()), "Level2_shot.txt",
                   "Continues into Level2, stands before the turret until it has shot the fire out and "
                   "restarts through the death panel.");
    }
}

}  // namespace
}  // namespace embers::test
