// Writes content/Recordings/Level4_clear.txt and Level4_death.txt by playing Level4 in-process from a save
// that names it, through the start panel's continue button, and noting every input on the frame it
// happens. Run by hand after changing Level4 or the player:
//   build/default/tests/e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteLevel4Recordings*'
// With EMBERS_ROUTE_SHOTS=DIR it also leaves screenshots of the way in DIR.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/random.hpp"
#include "engine/time/time.hpp"
#include "tests/e2e/level4_route.hpp"

namespace embers::test {
namespace {

void Write(const std::string& file, const std::string& what, const RoutePlayer& r) {
    std::ofstream out(std::filesystem::path(EMBERS_TEST_CONTENT) / "Recordings" / file);
    out << "# " << what << "\n# Written by the e2e test WriteLevel4Recordings from the save "
        << kLevel4SaveName << "; the frame time is 1/120 s.\n";
    for (const auto& l : r.lines)
        out << l << "\n";
}

TEST(Level4Recording, DISABLED_WriteLevel4Recordings) {
    {
        GameWorld game;
        RoutePlayer r(game);
        Level4Route route(game, r);
        engine::Random::Seed(engine::Random::kDefaultSeed);  // as a fresh run of the game
        route.Continue();
        long start = r.frame;
        double gameStart = engine::Time::GameTime();
        bool cleared = r.Play(route.Clear(), kLevel4Frames);
        if (!cleared && std::getenv("EMBERS_ROUTE_SHOTS"))
            game.Command(std::string("screenshot ") + std::getenv("EMBERS_ROUTE_SHOTS") + "/stalled.png"),
                game.Frames(2);
        ASSERT_TRUE(cleared) << "the route stalled at frame " << r.frame << ", x = " << r.X()
                             << ", y = " << r.Y();
        std::printf("Level4 clear run: %.1f s (%.1f s of game time) from the player's landing to the exit\n",
                    (r.frame - start) / 120.0, engine::Time::GameTime() - gameStart);
        LogCapture& log = route.Log();
        EXPECT_EQ(log.Count("角色生命值变化：0"), 0);
        for (const char* item : {"四面无光的皇冠", "迷宫中的左半块碎片", "迷宫中的右半块碎片"})
            EXPECT_EQ(log.Count(std::string("收集物品") + item), 1) << item;
        ASSERT_TRUE(r.Wait(60));
        r.lines.push_back(std::to_string(r.frame) + " quit");
        // Where the recordings test takes its screenshots of the cut-scene.
        for (const auto& [name, frame] : route.Marks())
            r.lines.push_back("#shot " + name + " " + std::to_string(frame));
        Write(
            "Level4_clear.txt",
            "Continues into Level4, takes the crown in the dark room and both halves of the map in the maze, "
            "rides every machine, watches the old flame on the throne tell the end of the story and leaves "
            "for the start scene.",
            r);
    }
    {
        GameWorld game;
        RoutePlayer r(game);
        Level4Route route(game, r);
        engine::Random::Seed(engine::Random::kDefaultSeed);
        route.Continue();
        std::vector<Leg> legs = route.IntoTheShards();
        legs.push_back({"", [&] { return r.Wait(30); }});
        legs.push_back(
            {"click MoveOnButton", [&] { return route.Log().Count("Level4场景加载完毕！") == 2; }});
        ASSERT_TRUE(r.Play(legs, kLevel4Frames)) << "the death route stalled at frame " << r.frame;
        ASSERT_TRUE(r.Wait(60));
        r.lines.push_back(std::to_string(r.frame) + " quit");
        Write("Level4_death.txt",
              "Continues into Level4, walks into the dark room's first bed of shards, dies, and restarts "
              "through the death panel.",
              r);
    }
}

}  // namespace
}  // namespace embers::test
