#pragma once
// How to play Level2: the legs of its routes from the continue button to the exit, to the door, and onto
// the burning bridge. Used to write the committed recordings and to play the level as a first-time
// player would, pausing before every machine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "tests/e2e/level2_recordings.hpp"
#include "tests/e2e/route_player.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {

// Every run, the slowest included, ends within six minutes of game time.
inline constexpr long kLevel2Frames = 120 * 360;

// The level is laid out in tiles one row above the world: the start's floor is the tile row topped at 0,
// the world's y = -1.
inline constexpr float kTileToWorld = -1.0f;

class Level2Route {
public:
    Level2Route(GameWorld& game, RoutePlayer& r) : game_(game), r_(r) {
        if (const char* dir = std::getenv("EMBERS_ROUTE_SHOTS")) shots_ = dir;
    }

    // Boots with the save naming Level2 and continues into it; the player has landed.
    void Continue() {
        game_.Data().Write("testsave.json", kLevel2Save);
        game_.Boot();
        ASSERT_TRUE(
            r_.Play({{"", [&] { return game_.World().Find("StartPanel") != nullptr; }}}, kLevel2Frames));
        ASSERT_TRUE(r_.Wait(30));
        r_.Input("click ContinueButton");
        ASSERT_TRUE(
            r_.Play({{"", [&] { return game_.World().Find("Player") && r_.Grounded(); }}}, kLevel2Frames));
        ASSERT_TRUE(r_.Wait(30));
    }

    // From the start to the floor of the spring pad's hall, past every mechanism but the pad.
    std::vector<Leg> ToTheSpringHall() {
        std::vector<Leg> legs = ToTheGallery();
        Append(legs, PastTheTurret());
        Append(legs, {
                         // Off the gallery's end, straight down to the hall's floor.
                         {"", At(201.5f)},
                         {"move 0 0", On(0, 200.8f)},
                         Pause(false),
                         Shot("hall"),
                     });
        return legs;
    }

    // From the start over every machine up to the turret's gallery, walking right.
    std::vector<Leg> ToTheGallery() {
        std::vector<Leg> legs = {
            // The button opens the gate on the way.
            {"move 1 0", At(12)}, Pause(), Shot("gate"), {"", At(26)}, Pause(),
        };
        Append(legs, Hop(28.4f, 1));
        Append(legs, {
                         // Down onto the swinging lift as it comes down, off it above the shelf.
                         {"move 1 0", At(30.3f)},
                         {"move 0 0", LiftComingDown()},
                         {"move 1 0", At(31.8f)},
                         {"move 0 0", [this] { return r_.Grounded() && LiftY() > 5.6f; }},
                         Shot("lift"),
                         {"move 1 0", On(5, 35.5f)},
                         // Over the burning bridge without stopping.
                         {"", At(46)},
                         Pause(),
                         {"", At(49)},
                         Shot("bridge"),
                         {"", At(73)},
                         Pause(),
                         {"", At(75.4f)},
                         // The stones: onto the first as it shows, onto the second once it shows too.
                         {"move 0 0", [this] { return !StoneSolid("StoneA"); }},
                         Shot("readme"),
                         {"", [this] { return StoneSolid("StoneA"); }},
                     });
        Append(legs, Hop(79.25f, 5));
        legs.push_back({"", [this] { return StoneSolid("StoneB"); }});
        legs.push_back(Shot("stones"));
        Append(legs, Hop(83.25f, 5));
        Append(legs, Hop(86.5f, 5));
        Append(legs, {
                         // Up the step, down onto the swing at its near end, off it near its far end.
                         {"move 1 0", At(88.4f)},
                         {"jump", On(6, 90.3f)},
                         {"", At(93)},
                         Pause(),
                         {"", At(95.4f)},
                         {"move 0 0", [this] { return SwingX() < 97.6f; }},
                         {"move 1 0", On(5, 96.3f)},
                         {"move 0 0", [this] { return SwingX() > 106.8f; }},
                         Shot("swing"),
                         {"move 1 0", On(4, 110.3f)},
                         Pause(),
                         // Down with the pulley into the hall.
                         {"", At(113.2f)},
                         {"jump", At(118.9f)},
                         {"move 0 0", [this] { return r_.Get<Platformbehaviour>("PulleyA").IsBlocked(); }},
                         Shot("pulley"),
                         // Through the low passage with the gear, up the climbing lift.
                         {"move 1 0", At(128)},
                         Pause(),
                         {"", At(145)},
                         Pause(),
                         {"", At(147.4f)},
                         {"jump", At(150)},
                         {"move 0 0",
                          [this] { return r_.Get<VerticalLockablePlatform>("ClimbLift").AtAimPosition(); }},
                         Shot("climb"),
                         // Over the button, which unlocks the ferry, and across on it.
                         {"move 1 0", At(154)},
                         Pause(),
                         {"", At(162)},
                         {"move 0 0",
                          [this] { return r_.Get<HorizontalLockablePlatform>("Ferry").AtAimPosition(); }},
                         Shot("ferry"),
                         {"move 1 0", At(184)},
                     });
        return legs;
    }

    // Along the floor, over the step and the pad, to the exit that needs the gear.
    std::vector<Leg> ToTheExit() {
        std::vector<Leg> legs = {{"move 1 0", At(205)}};
        Append(legs, Hop(207.2f, 1));
        legs.push_back({"move 1 0", At(208.5f)});
        legs.push_back({"jump", On(0, 213)});
        legs.push_back(Shot("exit"));
        legs.push_back({"", [this] { return log_.Count("切换到场景Level3") == 1; }});
        return legs;
    }

    // Up the step, onto the pad, high up onto the upper way and along it into the door.
    std::vector<Leg> ToTheDoor() {
        std::vector<Leg> legs = {{"move 1 0", At(205)}};
        Append(legs, Hop(207.2f, 1));
        Append(legs, {
                         {"move 1 0", At(208.3f)},
                         {"jump", At(211.3f)},
                         {"move 0 0", [this] { return r_.Y() > 9 + kTileToWorld; }},
                         Shot("spring"),
                         {"move 1 0", On(8, 215)},
                         Shot("upper"),
                         {"", At(233)},
                         Shot("door"),
                         {"", [this] { return log_.Count("切换到场景SecondMission") == 1; }},
                     });
        return legs;
    }

    // Onto the first plank of the bridge, where the player waits until it burns away under it.
    std::vector<Leg> ToTheBurningBridge() {
        return {
            {"move 1 0", At(24)},
            {"jump", At(28.4f)},
            {"move 0 0", On(1, 27.4f)},
            {"move 1 0", At(30.3f)},
            {"move 0 0", LiftComingDown()},
            {"move 1 0", At(31.8f)},
            {"move 0 0", [this] { return r_.Grounded() && LiftY() > 5.6f; }},
            {"move 1 0", At(48.6f)},
            {"move 0 0", [this] { return game_.World().Find("DeathPanel") != nullptr; }},
            Shot("death"),
        };
    }

    // Through the ditch and up before the turret, where the player stands until its shots put the fire
    // out.
    std::vector<Leg> IntoTheTurretsSight() {
        std::vector<Leg> legs = ToTheGallery();
        Append(legs, {{"", At(186.6f)}, {"move 0 0", On(3, 186.3f)}});
        Append(legs, Hop(189.5f, 5));
        legs.push_back({"", [this] { return game_.World().Find("DeathPanel") != nullptr; }});
        legs.push_back(Shot("shot"));
        return legs;
    }

    LogCapture& Log() { return log_; }
    void SetHesitation(int frames) { hesitation_ = frames; }

private:
    static void Append(std::vector<Leg>& legs, const std::vector<Leg>& more) {
        legs.insert(legs.end(), more.begin(), more.end());
    }

    // The player stands 0.615 above the surface it is on; `surface` is a tile row's top.
    std::function<bool()> On(float surface, float beyond) {
        return [this, surface, beyond] {
            return r_.Grounded() && std::abs(r_.Y() - (surface + kTileToWorld + 0.615f)) < 0.1f &&
                   r_.X() > beyond;
        };
    }
    std::function<bool()> At(float x) {
        return [this, x] { return r_.X() >= x; };
    }
    // A jump to the right that lets go of the stick over `stopAt`, to come down on the surface there.
    std::vector<Leg> Hop(float stopAt, float surface) {
        return {
            {"move 1 0", [] { return true; }}, {"jump", At(stopAt)}, {"move 0 0", On(surface, stopAt - 1)}};
    }
    bool StoneSolid(const char* name) { return r_.Get<engine::BoxCollider>(name).Enabled(); }
    float SwingX() { return r_.Object("Swing").Position().x; }
    // The swinging lift's top, as a tile row.
    float LiftY() { return r_.Object("SwingLift").Position().y + 0.25f - kTileToWorld; }
    // The swinging lift on its way down, below the step.
    std::function<bool()> LiftComingDown() {
        return [this, last = 0.0f]() mutable {
            float y = LiftY();
            bool down = y < last;
            last = y;
            return down && y < 0.6f;
        };
    }
    // Down into the ditch, out of the turret's sight; out of it as the turret turns its back, right up
    // behind it; over it the moment it turns round, and on to "小心身后" behind it.
    std::vector<Leg> PastTheTurret() {
        auto faces = [this](int side) {
            return [this, side] { return r_.Get<UnmovableShootEnemy>("Turret").GetOrientation() == side; };
        };
        std::vector<Leg> legs = {
            {"", At(180)}, Pause(),       {"", At(186.6f)}, {"move 0 0", On(3, 186.3f)},
            Pause(false),  Shot("ditch"), {"", faces(-1)},  {"", faces(1)},
        };
        Append(legs, Hop(189.5f, 5));
        Append(legs, {
                         {"move 1 0", At(193.2f)},
                         {"move 0 0", faces(-1)},
                         Shot("turret"),
                     });
        Append(legs, Hop(196.3f, 5));
        legs.push_back({"move 1 0", At(197.8f)});
        return legs;
    }

    // A first-time player's look around before a machine: `hesitation_` frames standing still (none in
    // the recordings). `moving`: the player was walking right, and walks on afterwards.
    Leg Pause(bool moving = true) {
        return {"", [this, moving] {
                    if (hesitation_ == 0) return true;
                    if (moving) r_.Input("move 0 0");
                    bool waited = r_.Wait(hesitation_);
                    if (moving) r_.Input("move 1 0");
                    return waited;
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
    int hesitation_ = 0;
};

inline std::vector<Leg> Then(std::vector<Leg> legs, const std::vector<Leg>& more) {
    legs.insert(legs.end(), more.begin(), more.end());
    return legs;
}

}  // namespace embers::test
