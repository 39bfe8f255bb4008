#pragma once
// How to play Level3: the legs of its clear route, from the player's landing to the exit, and the way to
// its first chasm. Used to write the committed recordings and the whole game's.

#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"
#include "tests/e2e/route_player.hpp"
#include "tests/support/game_world.hpp"

namespace embers::test {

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

}  // namespace embers::test
