// Writes content/Recordings/Level3_clear.txt and Level3_death.txt by playing Level3 in-process from a save
// that names it, through the start panel's continue button, and noting every input on the frame it
// happens. Run by hand after changing Level3 or the player:
//   build/default/tests/e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteLevel3Recordings*'

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/random.hpp"
#include "engine/time/time.hpp"
#include "game/tavrin/game_root.hpp"
#include "tests/e2e/level3_route.hpp"
#include "tests/e2e/level3_save.hpp"
#include "tests/e2e/route_player.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

// Drives three runs of Level3 with RoutePlayer, using the legs from Level3Route, and saves the
// input lines the player collected. The first run clears the level, the second dies at the first
// chasm, and the third produces the script for a screenshot. Each run sits in its own block, so
// its world, log and player are destroyed before the next one boots. The limit given to Play is
// 120 * 240 = 28800 frames, which is 240 seconds at 1/120 s a frame.
constexpr long kLimit = 120 * 240;

// Boots with the save naming Level3 and continues into it; the player has landed.
void Continue(GameWorld& game, RoutePlayer& r) {
    engine::Random::Seed(engine::Random::kDefaultSeed);  // as a fresh run of the game
    // The save has to be in place before the game boots, because the continue button clicked below
    // takes the level from it.
    game.Data().Write("testsave.json", kLevel3Save);
    game.Boot();
    ASSERT_TRUE(r.Play({{"", [&] { return game.World().Find("StartPanel") != nullptr; }}}, kLimit));
    ASSERT_TRUE(r.Wait(30));
    r.Input("click ContinueButton");
    // The player is looked up first, so Grounded is not asked while the level is still loading and
    // there is no player.
    ASSERT_TRUE(r.Play({{"", [&] { return game.World().Find("Player") && r.Grounded(); }}}, kLimit));
    ASSERT_TRUE(r.Wait(30));
}

// Opening the stream replaces the earlier file. The lines are written as they stand, so the caller
// adds the closing quit line before calling.
void Write(const std::string& file, const std::string& what, const RoutePlayer& r) {
    std::ofstream out(std::filesystem::path(EMBERS_TEST_CONTENT) / "Recordings" / file);
    out << "# " << what << "\n# Written by the e2e test WriteLevel3Recordings from the save "
        << kLevel3SaveName << "; the frame time is 1/120 s.\n";
    for (const auto& l : r.lines)
        out << l << "\n";
}

TEST(Level3Recording, DISABLED_WriteLevel3Recordings) {
    {
        GameWorld game;
        LogCapture log;
        RoutePlayer r(game);
        Continue(game, r);
        Level3Route route{game, r};
        std::vector<Leg> legs = route.Clear();
        // The last leg of Clear waits for a negative frame number, which never comes, so the route
        // would not end by itself. Its condition is replaced with the log line of the switch to
        // Level4. The lambda holds log by reference, which is fine as log outlives the Play call.
        legs.back().until = [&] { return log.Count("切换到场景Level4") == 1; };
        long start = r.frame;
        double gameStart = engine::Time::GameTime();
        ASSERT_TRUE(r.Play(legs, kLimit))
            << "the route stalled at frame " << r.frame << ", x = " << r.X() << ", y = " << r.Y();
        // The two durations differ because slow motion stretches game time: frames are divided by
        // 120, so 14400 frames print as 120.0 s, while GameTime supplies the other figure.
        std::printf("Level3 clear run: %.1f s (%.1f s of game time) from the player's landing to the exit\n",
                    (r.frame - start) / 120.0, engine::Time::GameTime() - gameStart);
        EXPECT_EQ(log.Count("角色生命值变化：0"), 0);
        EXPECT_EQ(log.Count("收集物品妄想突破天际的火光"), 1);
        EXPECT_EQ(log.Count("收集物品想要游泳的小青蛙"), 1);
        EXPECT_EQ(log.Count("收集物品钥匙"), 1);
        ASSERT_TRUE(r.Wait(60));
        // Appended straight to the lines instead of going through Input, so it reaches the
        // recording without being played here.
        r.lines.push_back(std::to_string(r.frame) + " quit");
        Write(
            "Level3_clear.txt",
            "Continues into Level3, dashes through slow motion, collects the spark, the frog and the key and "
            "leaves by the exit.",
            r);
    }
    {
        GameWorld game;
        LogCapture log;
        RoutePlayer r(game);
        Continue(game, r);
        Level3Route route{game, r};
        // Jumps the first chasm without the dash and falls.
        std::vector<Leg> legs = route.ToTheFirstChasm();
        legs.push_back({"", route.At(20.6f)});
        // The same edge and jump as the clear route's first dash, but with no dash leg after it,
        // so this leg lasts until the death panel exists.
        legs.push_back({"jump", [&] { return game.World().Find("DeathPanel") != nullptr; }});
        legs.push_back({"move 0 0", [&] { return r.Wait(30); }});
        // The count is 2 because the log capture began before Continue: the first load is the one
        // from the start panel, the second is the restart.
        legs.push_back({"click MoveOnButton", [&] { return log.Count("Level3场景加载完毕！") == 2; }});
        ASSERT_TRUE(r.Play(legs, kLimit)) << "the death route stalled at frame " << r.frame;
        ASSERT_TRUE(r.Wait(60));
        r.lines.push_back(std::to_string(r.frame) + " quit");
        Write(
            "Level3_death.txt",
            "Continues into Level3, jumps the first chasm without the dash, falls, and restarts through the "
            "death panel.",
            r);
    }
    {
        // The README's screenshot: in slow motion over the first chasm, the frame before the dash.
        GameWorld game;
        RoutePlayer r(game);
        engine::Random::Seed(engine::Random::kDefaultSeed);
        // This run skips the save and the start panel, matching the --start-level option in the
        // command written below. It must be set before Boot.
        Tavrin::GameRoot::SetStartLevel("Level3");
        game.Boot();
        Level3Route route{game, r};
        std::vector<Leg> legs = {{"", [&] { return game.World().Find("Player") && r.Grounded(); }}};
        legs.push_back({"", [&] { return r.Wait(30); }});
        for (const Leg& leg : route.ToTheFirstChasm())
            legs.push_back(leg);
        legs.push_back({"", route.At(20.6f)});
        // Ends once the player is moving down and below -1 + 0.615 + 0.5 = 0.115, which is the
        // moment the clear route would dash.
        legs.push_back({"jump", route.Falling(-1)});
        ASSERT_TRUE(r.Play(legs, kLimit));
        // The setter is static and belongs to no single GameWorld, so the value is set again once
        // the run is over.
        Tavrin::GameRoot::SetStartLevel("");
        std::ofstream out(std::filesystem::path(EMBERS_SOURCE_DIR) / "docs" / "level3-dash.txt");
        out << "# Takes the README's Level3 screenshot: embers --headless --start-level Level3 --script "
               "docs/level3-dash.txt\n# Written by the e2e test WriteLevel3Recordings.\n";
        for (const auto& l : r.lines)
            out << l << "\n";
        // Quitting one frame after the screenshot lets the capture frame run first.
        out << r.frame << " screenshot docs/level3-dash.png\n" << r.frame + 1 << " quit\n";
    }
}

}  // namespace
}  // namespace embers::test
