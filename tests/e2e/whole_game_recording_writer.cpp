// Writes content/Recordings/WholeGame.txt by playing the whole game in-process from an empty data folder,
// by the clear routes of the four levels, and noting every input on the frame it happens. Run by hand after
// changing a level or the player:
//   build/default/tests/e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteWholeGameRecording*'

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/random.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/e2e/whole_game_route.hpp"

namespace embers::test {
namespace {

TEST(WholeGameRecording, DISABLED_WriteWholeGameRecording) {
    GameWorld game;
    RoutePlayer r(game);
    WholeGameRoute route(game, r);
    engine::Random::Seed(engine::Random::kDefaultSeed);  // as a fresh run of the game
    game.Boot();
    ASSERT_TRUE(r.Play(route.Legs(), kWholeGameFrames))
        << "the route stalled at frame " << r.frame << " in " << game.World().Scenes().ActiveSceneName();
    std::printf("The whole game: %.1f s from boot to the start scene again\n", r.frame / 120.0);
    EXPECT_EQ(route.Log().Count("角色生命值变化：0"), 0);
    ASSERT_TRUE(r.Wait(60));
    r.lines.push_back(std::to_string(r.frame) + " quit");
    std::ofstream out(std::filesystem::path(EMBERS_TEST_CONTENT) / "Recordings" / "WholeGame.txt");
    out << "# The whole game from an empty data folder: a new game, Level1 to Level4 by their clear routes "
           "and "
           "home to the start scene.\n# Written by the e2e test WriteWholeGameRecording; the frame time is "
           "1/120 s.\n";
    for (const auto& l : r.lines)
        out << l << "\n";
}

}  // namespace
}  // namespace embers::test
