#pragma once
// The whole game in one run, as a player plays it from an empty data folder: the start panel's new game,
// Level1, Level2, Level3 and Level4 by their clear routes, and home to the start scene. Used to write the
// committed recording of the whole game.

#include <string>
#include <vector>

#include "tests/e2e/level1_route.hpp"
#include "tests/e2e/level2_route.hpp"
#include "tests/e2e/level3_route.hpp"
#include "tests/e2e/level4_route.hpp"
#include "tests/e2e/route_player.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {

// Within half an hour of game time.
inline constexpr long kWholeGameFrames = 120 * 60 * 30;

class WholeGameRoute {
public:
    WholeGameRoute(GameWorld& game, RoutePlayer& r)
        : game_(game), r_(r), level2_(game, r), level3_{game, r}, level4_(game, r) {}

    std::vector<Leg> Legs() {
        std::vector<Leg> legs = {
            {"", [this] { return game_.World().Find("StartPanel") != nullptr; }},
            {"", [this] { return r_.Wait(30); }},
            {"click StartButton", Landed("Level1")},
        };
        // Level1: hold right and jump at the marked places.
        const auto& jumps = Level1Route();
        for (size_t i = 0; i < jumps.size(); ++i) {
            float x = jumps[i].atX;
            legs.push_back(
                {i == 0 ? "move 1 0" : "jump", [this, x] { return r_.X() >= x && r_.Grounded(); }});
        }
        legs.push_back({"jump", Landed("Level2")});
        Append(legs, Then(level2_.ToTheSpringHall(), level2_.ToTheExit()));
        legs.push_back({"move 0 0", Landed("Level3")});
        Append(legs, level3_.Clear());
        legs.back().until = Landed("Level4");
        legs.push_back({"move 0 0", [] { return true; }});
        Append(legs, level4_.Clear(true));  // skips the ending, as a player may
        legs.push_back({"move 0 0", [this] { return game_.World().Find("StartPanel") != nullptr; }});
        return legs;
    }

    LogCapture& Log() { return log_; }

private:
    static void Append(std::vector<Leg>& legs, const std::vector<Leg>& more) {
        legs.insert(legs.end(), more.begin(), more.end());
    }
    // The level is loaded, the player stands in it and the loading panel has had time to fade.
    std::function<bool()> Landed(const std::string& level) {
        return [this, level, since = -1L]() mutable {
            bool in =
                log_.Count(level + "场景加载完毕！") > 0 && game_.World().Find("Player") && r_.Grounded();
            if (!in) return false;
            if (since < 0) since = r_.frame;
            return r_.frame - since >= 30;
        };
    }

    GameWorld& game_;
    RoutePlayer& r_;
    LogCapture log_;
    // The routes' legs refer to them: they live as long as the legs are played.
    Level2Route level2_;
    Level3Route level3_;
    Level4Route level4_;
};

}  // namespace embers::test
