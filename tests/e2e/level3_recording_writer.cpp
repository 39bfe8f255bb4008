// Writes content/Recordings/Level3_clear.txt and Level3_death.txt by playing Level3 in-process from a save
// that names it, through the start panel's continue button, and noting every input on the frame it
// happens. Run by hand after changing Level3 or the player:
//   build/default/tests/e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteLevel3Recordings*'

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/random.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/time/time.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"
#include "game/tavrin/game_root.hpp"
#include "tests/e2e/level3_save.hpp"
#include "tests/e2e/route_player.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

constexpr long kLimit = 120 * 240;

// Boots with the save naming Level3 and continues into it; the player has landed.
void Continue(GameWorld& game, RoutePlayer& r) {
    engine::Random::Seed(engine::Random::kDefaultSeed);  // as a fresh run of the game
    game.Data().Write("testsave.json", kLevel3Save);
    game.Boot();
    ASSERT_TRUE(r.Play({{"", [&] { return game.World().Find("StartPanel") != nullptr; }}}, kLimit));
    ASSERT_TRUE(r.Wait(30));
    r.Input("click ContinueButton");
    ASSERT_TRUE(r.Play({{"", [&] { return game.World().Find("Player") && r.Grounded(); }}}, kLimit));
    ASSERT_TRUE(r.Wait(30));
}

void Write(const std::string& file, const std::string& what, const RoutePlayer& r) {
    std::ofstream out(std::filesystem::path(EMBERS_TEST_CONTENT) / "Recordings" / file);
    out << "# " << what << "\n# Written by the e2e test WriteLevel3Recordings from the save "
        << kLevel3SaveName << "; the frame time is 1/120 s.\n";
    for (const auto& l : r.lines)
        out << l << "\n";
}

struct Level3Route {
    GameWorld& game;
    RoutePlayer& r;

    // The player stands 0.615 above the surface it is on.
    std::function<bool()> On(float surface, float beyond) {
        return [this, surface, beyond] {
            return r.Grounded() && std::abs(r.Y() - (surface + 0.615f)) < 0.1f && r.X() > beyond;
        };
    }
    std::function<bool()> At(float x) {
        return [this, x] { return r.X() >= x; };
    }
    std::function<bool()> AtLeft(float x) {
        return [this, x] { return r.X() <= x; };
    }
    // Falling again, half a unit above the height the jump started from: the moment to dash.
    std::function<bool()> Falling(float surface) {
        return [this, surface] {
            return r.Get<engine::Rigidbody2D>("Player").Velocity().y < 0 && r.Y() < surface + 0.615f + 0.5f;
        };
    }
    std::function<bool()> Now() {
        return [] { return true; };
    }
    // A dash over a chasm: jump from its edge, dash late in the fall, land on the far side.
    std::vector<Leg> DashOver(float edge, float surface, float farSurface, float farX, const char* dash) {
        return {{"", At(edge)}, {"jump", Falling(surface)}, {dash, On(farSurface, farX)}};
    }
    std::vector<Leg> JumpAt(float x, float landing, float beyond) {
        return {{"", At(x)}, {"jump", On(landing, beyond)}};
    }

    // Runs on until the patrol is close ahead (or behind), then jumps over it.
    std::vector<Leg> JumpOver(const char* enemy, float limit) {
        auto close = [this, enemy, limit] {
            float ahead = r.Object(enemy).Position().x - r.X();
            return r.Grounded() && (ahead < 2.4f || r.X() > limit);
        };
        return {{"", close}, {"jump", [this, enemy] {
                                  return r.Grounded() && r.Get<PlayerController>("Player").onGrounded &&
                                         r.X() > r.Object(enemy).Position().x + 0.6f;
                              }}};
    }
    std::vector<Leg> ToTheFirstChasm() { return {{"move 1 0", At(19.0f)}}; }

    std::vector<Leg> Clear() {
        std::vector<Leg> legs = ToTheFirstChasm();
        auto add = [&](std::vector<Leg> more) { legs.insert(legs.end(), more.begin(), more.end()); };
        // The first dash, through the HUD's dash button as a touch player would.
        add(DashOver(20.6f, -1, -2, 27, "click SpeedUpButton"));
        add(JumpOver("Walker1", 50));
        // The overlapping zones: a dash in each.
        add(DashOver(52.6f, -2, -2, 59, "dash"));
        add(DashOver(64.6f, -2, -2, 71, "dash"));
        // The updraft lifts the jump; up the ledges to the spark, then straight down beside the updraft
        // and back into it, which slides the bridge out.
        add(JumpAt(86.9f, 2, 89));
        add(JumpAt(92.0f, 6, 94));
        add({{"", At(97.2f)}, {"move -1 0", Now()}, {"jump", On(10, 0)}});
        add({{"", AtLeft(89.6f)}, {"move 0 0", On(-2, 0)}, {"move -1 0", AtLeft(87.6f)}});
        // Over the bridge, through the icicles, onto the turning platform.
        add({{"move 1 0", At(139.4f)},
             {"move 0 0", [&] { return r.Get<NonTimelyMobilePlatform>("Turner").AtAimPosition(); }},
             {"move -1 0", AtLeft(133.6f)},
             {"move 0 0",
              [&] {
                  auto& turner = r.Get<NonTimelyMobilePlatform>("Turner");
                  return r.Grounded() && !turner.AtAimPosition() &&
                         std::abs(r.Object("Turner").Position().x - 139.5f) < 0.01f &&
                         std::abs(r.Object("Turner").Position().y - (-2.25f)) < 0.01f;
              }},
             {"move 1 0", At(139.4f)},
             {"move 0 0", [&] { return r.Get<NonTimelyMobilePlatform>("Turner").AtAimPosition(); }},
             {"move 1 0", At(147.5f)}});
        add(JumpOver("Walker2", 165));
        // The blinking stones: wait at the shore for the first to show, then on from the end of each.
        bool shown = true;
        add({{"", At(174.6f)},
             {"move 0 0",
              [&, shown]() mutable {
                  bool now = r.Get<engine::BoxCollider>("BlinkIce1a").Enabled();
                  bool appeared = now && !shown;
                  shown = now;
                  return appeared;
              }},
             {"move 1 0", Now()},
             {"jump", On(-2, 178)}});
        add(JumpAt(180.7f, -2, 184));
        add(JumpAt(186.7f, -2, 190));
        add(JumpAt(192.7f, -2, 196));
        // Up the turret's rock and over the turret, to the key and the exit.
        add(JumpAt(212.6f, -1, 214));
        add({{"", At(215.6f)}, {"jump", On(-2, 220)}});
        add({{"", [&] { return r.frame < 0; }}});  // the exit loads the next level: ended from outside
        return legs;
    }
};

TEST(Level3Recording, DISABLED_WriteLevel3Recordings) {
    {
        GameWorld game;
        LogCapture log;
        RoutePlayer r(game);
        Continue(game, r);
        Level3Route route{game, r};
        std::vector<Leg> legs = route.Clear();
        legs.back().until = [&] { return log.Count("切换到场景Level4") == 1; };
        long start = r.frame;
        double gameStart = engine::Time::GameTime();
        ASSERT_TRUE(r.Play(legs, kLimit))
            << "the route stalled at frame " << r.frame << ", x = " << r.X() << ", y = " << r.Y();
        std::printf("Level3 clear run: %.1f s (%.1f s of game time) from the player's landing to the exit\n",
                    (r.frame - start) / 120.0, engine::Time::GameTime() - gameStart);
        EXPECT_EQ(log.Count("角色生命值变化：0"), 0);
        EXPECT_EQ(log.Count("收集物品妄想突破天际的火光"), 1);
        EXPECT_EQ(log.Count("收集物品想要游泳的小青蛙"), 1);
        EXPECT_EQ(log.Count("收集物品钥匙"), 1);
        ASSERT_TRUE(r.Wait(60));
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
        legs.push_back({"jump", [&] { return game.World().Find("DeathPanel") != nullptr; }});
        legs.push_back({"move 0 0", [&] { return r.Wait(30); }});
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
        Tavrin::GameRoot::SetStartLevel("Level3");
        game.Boot();
        Level3Route route{game, r};
        std::vector<Leg> legs = {{"", [&] { return game.World().Find("Player") && r.Grounded(); }}};
        legs.push_back({"", [&] { return r.Wait(30); }});
        for (const Leg& leg : route.ToTheFirstChasm())
            legs.push_back(leg);
        legs.push_back({"", route.At(20.6f)});
        legs.push_back({"jump", route.Falling(-1)});
        ASSERT_TRUE(r.Play(legs, kLimit));
        Tavrin::GameRoot::SetStartLevel("");
        std::ofstream out(std::filesystem::path(EMBERS_SOURCE_DIR) / "docs" / "level3-dash.txt");
        out << "# Takes the README's Level3 screenshot: embers --headless --start-level Level3 --script "
               "docs/level3-dash.txt\n# Written by the e2e test WriteLevel3Recordings.\n";
        for (const auto& l : r.lines)
            out << l << "\n";
        out << r.frame << " screenshot docs/level3-dash.png\n" << r.frame + 1 << " quit\n";
    }
}

}  // namespace
}  // namespace embers::test
