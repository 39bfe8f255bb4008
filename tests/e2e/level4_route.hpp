#pragma once
// How to play Level4: the legs of its routes from the continue button to the exit past the throne, and
// into the dark room's first bed of shards. Used to write the committed recordings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/timeline/timeline_player.hpp"
#include "game/cutscenes/timeline_manager.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "tests/e2e/level4_save.hpp"
#include "tests/e2e/route_player.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {

// Every run ends within six minutes of game time.
inline constexpr long kLevel4Frames = 120 * 360;

class Level4Route {
public:
    Level4Route(GameWorld& game, RoutePlayer& r) : game_(game), r_(r) {
        if (const char* dir = std::getenv("EMBERS_ROUTE_SHOTS")) shots_ = dir;
    }

    // Boots with the save naming Level4 and continues into it; the player has landed.
    void Continue() {
        game_.Data().Write("testsave.json", kLevel4Save);
        game_.Boot();
        ASSERT_TRUE(
            r_.Play({{"", [&] { return game_.World().Find("StartPanel") != nullptr; }}}, kLevel4Frames));
        ASSERT_TRUE(r_.Wait(30));
        r_.Input("click ContinueButton");
        ASSERT_TRUE(
            r_.Play({{"", [&] { return game_.World().Find("Player") && r_.Grounded(); }}}, kLevel4Frames));
        ASSERT_TRUE(r_.Wait(30));
    }

    // Over the button and through the gate before it closes, into the dark room.
    std::vector<Leg> IntoTheDarkRoom() { return {{"move 1 0", At(26)}, Shot("gate")}; }

    // From the dark room to the exit past the throne.
    // Through every machine to the exit home, watching the ending or skipping it.
    std::vector<Leg> Clear(bool skipTheEnding = false) {
        std::vector<Leg> legs = IntoTheDarkRoom();
        // Over the first bed of shards, up to the crown and over the second bed.
        Append(legs, {{"", At(30.9f)}, {"jump", On(-1, 35.2f)}, Shot("dark")});
        legs.push_back({"", At(40.4f)});
        Append(legs, Hop(42.6f, 0));
        Append(legs, {{"move 1 0", At(47.3f)}, {"jump", On(-1, 51.2f)}});
        // Over the burning bridge without stopping, up the step, onto the lift as it comes down.
        Append(legs, {{"", At(72.0f)}, Shot("bridge")});
        Append(legs, Hop(74.4f, 0));
        Append(legs, {
                         {"move 1 0", At(76.3f)},
                         {"move 0 0", LiftComingDown()},
                         {"move 1 0", At(79.2f)},
                         {"move 0 0", LiftGoingUpPast(4.3f)},
                         Shot("lift"),
                         {"move 1 0", On(4, 81.5f)},
                     });
        // The stones: wait at the shore for the first to show, then on from the end of each.
        bool shown = true;
        Append(legs, {{"", At(93.6f)},
                      {"move 0 0",
                       [this, shown]() mutable {
                           bool now = r_.Get<engine::BoxCollider>("Stone1a").Enabled();
                           bool appeared = now && !shown;
                           shown = now;
                           return appeared;
                       }},
                      {"move 1 0", Now()},
                      {"jump", On(4, 97)},
                      Shot("stones")});
        for (float x : {99.7f, 105.7f, 111.7f})
            Append(legs, JumpAt(x, 4, x + 3.3f));
        Append(legs, JumpAt(117.7f, 4, 121));
        // Up the step, down onto the swing at its near end, off it near its far end.
        Append(legs, {
                         {"move 1 0", At(123.4f)},
                         {"jump", On(5, 125.3f)},
                         {"", At(130.4f)},
                         {"move 0 0", [this] { return SwingX() < 132.6f; }},
                         {"move 1 0", On(4, 131.3f)},
                         {"move 0 0", [this] { return SwingX() > 141.8f; }},
                         Shot("swing"),
                         {"move 1 0", On(3, 145.3f)},
                         // Down with the pulley into the maze.
                         {"", At(148.2f)},
                         {"jump", At(153.9f)},
                         {"move 0 0", [this] { return r_.Get<Platformbehaviour>("PulleyA").IsBlocked(); }},
                         Shot("pulley"),
                     });
        Append(legs, ThroughTheMaze());
        Append(legs, {
                         // Up with the lift, over the button, which unlocks the ferry, and across on it.
                         {"move 1 0", At(198.4f)},
                         {"jump", At(201)},
                         {"move 0 0",
                          [this] { return r_.Get<VerticalLockablePlatform>("ClimbLift").AtAimPosition(); }},
                         Shot("climb"),
                         // A hop on and off: the player snags on the platform's corner when it walks.
                         {"move 1 0", At(210.6f)},
                         {"jump", At(213)},
                         {"move 0 0",
                          [this] { return r_.Get<HorizontalLockablePlatform>("Ferry").AtAimPosition(); }},
                         Shot("ferry"),
                         {"move 1 0", Now()},
                         {"jump", On(4, 225.3f)},
                         {"", At(231)},
                     });
        Append(legs, PastTheTurret());
        // Down to the patrol's floor and over the patrol.
        Append(legs, JumpOver("Walker", 275));
        // Up the step, and the dash over the chasm.
        Append(legs, {{"", At(275.6f)}, {"jump", On(-1, 277.2f)}});
        Append(legs, {{"", At(281.6f)}, {"jump", Falling(-1)}, {"dash", On(-2, 289)}, Shot("dash")});
        // The updraft lifts the jump; up the ledges to the firewood, then straight down beside the updraft
        // and back into it, which slides the bridge out.
        Append(legs, JumpAt(303.9f, 2, 306));
        Append(legs, JumpAt(309.0f, 6, 311));
        Append(legs, {{"", At(314.2f)}, {"move -1 0", Now()}, {"jump", On(10, 0)}});
        Append(legs, {{"", AtLeft(306.6f)}, {"move 0 0", On(-2, 0)}, {"move -1 0", AtLeft(304.6f)}});
        // Over the bridge, through the falling blocks, onto the turning platform.
        Append(legs,
               {{"move 1 0", At(356.4f)},
                {"move 0 0", [this] { return r_.Get<NonTimelyMobilePlatform>("Turner").AtAimPosition(); }},
                {"move -1 0", AtLeft(350.6f)},
                {"move 0 0",
                 [this] {
                     auto& turner = r_.Get<NonTimelyMobilePlatform>("Turner");
                     return r_.Grounded() && !turner.AtAimPosition() &&
                            std::abs(r_.Object("Turner").Position().x - 356.5f) < 0.01f &&
                            std::abs(r_.Object("Turner").Position().y - (-2.25f)) < 0.01f;
                 }},
                {"move 1 0", At(356.4f)},
                {"move 0 0", [this] { return r_.Get<NonTimelyMobilePlatform>("Turner").AtAimPosition(); }},
                Shot("turner"),
                {"move 1 0", At(368)}});
        // Up the step, onto the pad, high up onto the cliff and along the throne room to the exit.
        Append(legs, Hop(370.2f, -1));
        Append(legs, {
                         {"move 1 0", At(371.3f)},
                         {"jump", At(374.3f)},
                         {"move 0 0", [this] { return r_.Y() > 7; }},
                         Shot("spring"),
                         {"move 1 0", On(6, 378)},
                     });
        Append(legs, TheEnding(skipTheEnding));
        legs.push_back({"move 1 0", [this] { return log_.Count("切换到场景Start") == 1; }});
        return legs;
    }

    // The cut-scene starts as the player walks into the throne room and stops there: the old flame wakes
    // and speaks, the camera shows the room and then the old flame close up. Watched to its end, or
    // skipped with its button once the old flame has begun to speak.
    std::vector<Leg> TheEnding(bool skip) {
        auto playing = [this] { return Director().IsPlaying(); };
        auto at = [this](double seconds) { return [this, seconds] { return Director().Time() >= seconds; }; };
        std::vector<Leg> legs = {{"", At(397.6f)}, {"move 0 0", playing}, {"", at(3.5)}, Mark("wide")};
        if (skip) {
            legs.push_back({"click CutsceneStopButton", [this] { return !Director().IsPlaying(); }});
        } else {
            Append(legs, {{"", at(10.0)}, Mark("close"), {"", [this] { return !Director().IsPlaying(); }}});
        }
        legs.push_back({"", [this] { return r_.Wait(30); }});
        return legs;
    }

    // The frames the route marked, by name: where the cut-scene is worth a screenshot.
    const std::vector<std::pair<std::string, long>>& Marks() const { return marks_; }

    // Through the gate and straight into the dark room's first bed of shards.
    std::vector<Leg> IntoTheShards() {
        std::vector<Leg> legs = IntoTheDarkRoom();
        legs.push_back({"", At(32.4f)});
        legs.push_back({"move 0 0", [this] { return game_.World().Find("DeathPanel") != nullptr; }});
        return legs;
    }

    LogCapture& Log() { return log_; }

    // The player stands 0.615 above the surface it is on.
    std::function<bool()> On(float surface, float beyond) {
        return [this, surface, beyond] {
            return r_.Grounded() && std::abs(r_.Y() - (surface + 0.615f)) < 0.1f && r_.X() > beyond;
        };
    }
    std::function<bool()> At(float x) {
        return [this, x] { return r_.X() >= x; };
    }
    std::function<bool()> AtLeft(float x) {
        return [this, x] { return r_.X() <= x; };
    }
    static std::function<bool()> Now() {
        return [] { return true; };
    }

private:
    static void Append(std::vector<Leg>& legs, const std::vector<Leg>& more) {
        legs.insert(legs.end(), more.begin(), more.end());
    }

    // Falling again, half a unit above the height the jump started from: the moment to dash.
    std::function<bool()> Falling(float surface) {
        return [this, surface] {
            return r_.Get<engine::Rigidbody2D>("Player").Velocity().y < 0 && r_.Y() < surface + 0.615f + 0.5f;
        };
    }
    std::vector<Leg> JumpAt(float x, float landing, float beyond) {
        return {{"", At(x)}, {"jump", On(landing, beyond)}};
    }
    // A jump to the right that lets go of the stick over `stopAt`, to come down on the surface there.
    std::vector<Leg> Hop(float stopAt, float surface) {
        return {{"move 1 0", Now()}, {"jump", At(stopAt)}, {"move 0 0", On(surface, stopAt - 1)}};
    }
    // Runs on until the patrol is close ahead, then jumps over it.
    std::vector<Leg> JumpOver(const char* enemy, float limit) {
        auto close = [this, enemy, limit] {
            float ahead = r_.Object(enemy).Position().x - r_.X();
            return r_.Grounded() && (ahead < 2.4f || r_.X() > limit);
        };
        return {{"", close}, {"jump", [this, enemy] {
                                  return r_.Grounded() && r_.X() > r_.Object(enemy).Position().x + 0.6f;
                              }}};
    }

    // Into the first hole, left to the two halves of the map, up the stairs beyond the wall and down the
    // second hole to the lift.
    std::vector<Leg> ThroughTheMaze() {
        std::vector<Leg> legs = {
            {"move 1 0", At(166.4f)}, {"move 0 0", On(-10, 160)}, Shot("maze"), {"move -1 0", AtLeft(161.2f)},
            Shot("halves"),           {"move 1 0", Now()},
        };
        for (auto [from, to, surface] : {std::tuple{175.2f, 176.6f, -9.0f},
                                         {177.2f, 178.6f, -8.0f},
                                         {179.2f, 180.6f, -7.0f},
                                         {181.2f, 182.6f, -6.0f}}) {
            Append(legs, {{"move 1 0", At(from)}, {"jump", At(to)}, {"move 0 0", On(surface, to - 1)}});
        }
        Append(legs, {{"move 1 0", At(190.4f)}, {"move 0 0", On(-10, 189)}, Shot("lower")});
        return legs;
    }

    // Down into the ditch, out of the turret's sight; out of it as the turret turns its back, right up
    // behind it; over it the moment it turns round.
    std::vector<Leg> PastTheTurret() {
        auto faces = [this](int side) {
            return [this, side] { return r_.Get<UnmovableShootEnemy>("Turret").GetOrientation() == side; };
        };
        std::vector<Leg> legs = {
            {"", At(237.6f)}, {"move 0 0", On(2, 237.3f)}, Shot("ditch"), {"", faces(-1)}, {"", faces(1)},
        };
        Append(legs, Hop(240.5f, 4));
        Append(legs, {{"move 1 0", At(244.2f)}, {"move 0 0", faces(-1)}, Shot("turret")});
        Append(legs, Hop(247.3f, 4));
        legs.push_back({"move 1 0", At(248.8f)});
        return legs;
    }

    float SwingX() { return r_.Object("Swing").Position().x; }
    float LiftTop() { return r_.Object("SwingLift").Position().y + 0.25f; }
    // The swinging lift on its way down, below the step.
    std::function<bool()> LiftComingDown() {
        return [this, last = 0.0f]() mutable {
            float y = LiftTop();
            bool down = y < last;
            last = y;
            return down && y < -0.4f;
        };
    }
    // The swinging lift, with the player on it, rising past `top`.
    std::function<bool()> LiftGoingUpPast(float top) {
        return [this, top, last = 0.0f]() mutable {
            float y = LiftTop();
            bool up = y > last;
            last = y;
            return r_.Grounded() && up && y > top;
        };
    }
    engine::TimelinePlayer& Director() { return *r_.Get<TimelineManager>("Cutscene").Director(); }
    Leg Mark(const std::string& name) {
        return {"", [this, name] {
                    marks_.emplace_back(name, r_.frame);
                    if (!shots_.empty()) game_.Command("screenshot " + shots_ + "/" + name + ".png");
                    return true;
                }};
    }
    // A screenshot for the level's designer (not part of the recording).
    Leg Shot(const std::string& name) {
        return {"", [this, name] {
                    if (!shots_.empty()) game_.Command("screenshot " + shots_ + "/" + name + ".png");
                    return true;
                }};
    }

    GameWorld& game_;
    RoutePlayer& r_;
    LogCapture log_;
    std::string shots_;
    std::vector<std::pair<std::string, long>> marks_;
};

}  // namespace embers::test
