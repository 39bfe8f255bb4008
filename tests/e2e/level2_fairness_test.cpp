// Level2 as a first-time player meets it: stopping to read every tip and to watch every machine before
// trying it, and never waiting at a torch. The drain must not put the fire out on the way.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/level2_route.hpp"

namespace embers::test {
namespace {

constexpr const char* kHealth = "角色生命值变化：";

TEST(Level2Fairness, AHesitantPlayerWhoNeverWaitsAtATorchStillReachesTheExit) {
    GameWorld game;
    RoutePlayer r(game);
    Level2Route route(game, r);
    route.SetHesitation(10 * 120);
    route.Continue();
    long entered = r.frame;
    ASSERT_TRUE(r.Play(Then(route.ToTheSpringHall(), route.ToTheExit()), kLevel2Frames))
        << "the route stalled at frame " << r.frame << ", x = " << r.X();
    EXPECT_GT(r.frame - entered, 200 * 120) << "more than twice as long as the expert's run";
    int lowest = 100;
    for (const LogLine& line : route.Log().Lines()) {
        if (auto at = line.text.find(kHealth); at != std::string::npos)
            lowest = std::min(lowest, std::stoi(line.text.substr(at + std::string(kHealth).size())));
    }
    EXPECT_GE(lowest, 25) << "the fire burns low, yet with room for a mistake or two more";
    EXPECT_EQ(route.Log().Count("切换到场景Level3"), 1);
}

}  // namespace
}  // namespace embers::test
