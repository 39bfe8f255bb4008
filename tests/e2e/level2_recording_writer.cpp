// Writes content/Recordings/Level2_clear.txt, Level2_door.txt and Level2_death.txt by playing Level2
// in-process from a save that names it, through the start panel's continue button, and noting every input
// on the frame it happens. Run by hand after changing Level2 or the player:
//   build/default/tests/e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteLevel2Recordings*'
// With EMBERS_ROUTE_SHOTS=DIR set, it also takes a screenshot at every stage of the way into DIR.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>

#include "engine/physics/box_collider.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "tests/e2e/level2_recordings.hpp"
#include "tests/e2e/route_player.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

constexpr long kLimit = 120 * 240;

// The level is laid out in tiles one row above the world: the start's floor is the tile row topped at 0,
// the world's y = -1.
constexpr float kTileToWorld = -1.0f;

class Level2Route {
public:
    Level2Route(GameWorld& game, RoutePlayer& r) : game_(game), r_(r) {
        if (const char* dir = std::getenv("EMBERS_ROUTE_SHOTS")) shots_ = dir;
    }

    // Boots with the save naming Level2 and continues into it; the player has landed.
    void Continue() {
        game_.Data().Write("testsave.json", kLevel2Save);
        game_.Boot();
        ASSERT_TRUE(r_.Play({{"", [&] { return game_.World().Find("StartPanel") != nullptr; }}}, kLimit));
        ASSERT_TRUE(r_.Wait(30));
        r_.Input("click ContinueButton");
        ASSERT_TRUE(r_.Play({{"", [&] { return game_.World().Find("Player") && r_.Grounded(); }}}, kLimit));
        ASSERT_TRUE(r_.Wait(30));
    }

    // From the start to the floor of the spring pad's hall, past every mechanism but the pad.
    std::vector<Leg> ToTheSpringHall() {
        std::vector<Leg> legs = {
            // The button opens the gate on the way.
            {"move 1 0", At(12)},
            Shot("gate"),
            {"", At(26)},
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
                         {"", At(49)},
                         Shot("bridge"),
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
                         {"", At(95.4f)},
                         {"move 0 0", [this] { return SwingX() < 97.6f; }},
                         {"move 1 0", On(5, 96.3f)},
                         {"move 0 0", [this] { return SwingX() > 106.8f; }},
                         Shot("swing"),
                         {"move 1 0", On(4, 110.3f)},
                         // Down with the pulley into the hall.
                         {"", At(113.2f)},
                         {"jump", At(118.9f)},
                         {"move 0 0", [this] { return r_.Get<Platformbehaviour>("PulleyA").IsBlocked(); }},
                         Shot("pulley"),
                         // Through the low passage with the gear, up the climbing lift.
                         {"move 1 0", At(147.4f)},
                         {"jump", At(150)},
                         {"move 0 0",
                          [this] { return r_.Get<VerticalLockablePlatform>("ClimbLift").AtAimPosition(); }},
                         Shot("climb"),
                         // Over the button, which unlocks the ferry, and across on it.
                         {"move 1 0", At(162)},
                         {"move 0 0",
                          [this] { return r_.Get<HorizontalLockablePlatform>("Ferry").AtAimPosition(); }},
                         Shot("ferry"),
                         {"move 1 0", At(184)},
                     });
        Append(legs, PastTheTurret());
        Append(legs, {
                         // Off the gallery's end, straight down to the hall's floor.
                         {"", At(201.5f)},
                         {"move 0 0", On(0, 200.8f)},
                         Shot("hall"),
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

    LogCapture& Log() { return log_; }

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
            {"", At(186.6f)}, {"move 0 0", On(3, 186.3f)}, Shot("ditch"), {"", faces(-1)}, {"", faces(1)},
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
};

// One recorded run: the game in-process, continued into Level2.
struct RecordedRun {
    RecordedRun() {
        route.Continue();
        entered = r.frame;
    }
    // Plays the legs and writes the recording, with the game time the level took.
    void Record(const std::vector<Leg>& legs, const std::string& file, const std::string& what) {
        ASSERT_TRUE(r.Play(legs, kLimit))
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

std::vector<Leg> Then(std::vector<Leg> legs, const std::vector<Leg>& more) {
    legs.insert(legs.end(), more.begin(), more.end());
    return legs;
}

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
    {
        RecordedRun run;
        auto legs = run.route.ToTheBurningBridge();
        legs.push_back({"", [&] { return run.r.Wait(30); }});
        legs.push_back(
            {"click MoveOnButton", [&] { return run.route.Log().Count("Level2场景加载完毕！") == 2; }});
        run.Record(
            legs, "Level2_death.txt",
            "Continues into Level2, burns up on the first bridge and restarts through the death panel.");
    }
}

}  // namespace
}  // namespace embers::test
