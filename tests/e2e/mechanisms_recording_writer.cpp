// Writes tests/fixtures/mechanisms/Recordings/Level3_mechanisms.txt by playing the mechanisms fixture
// level in-process and noting every input on the frame it happens. Each leg of the route gives an input
// and waits for what the player would wait for (a platform arriving, a block showing). Run by hand after
// changing the fixture level:
//   build/default/tests/e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteMechanismsRecording*'

#include <gtest/gtest.h>

#include <fstream>

#include "engine/physics/box_collider.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "game/mechanics/up_down_trick.hpp"
#include "game/tavrin/game_root.hpp"
#include "tests/e2e/route_player.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

TEST(MechanismsRecordingWriter, DISABLED_WriteMechanismsRecording) {
    OverlayContent content({GameWorld::ShippedContent(), FixturePath("mechanisms")});
    GameWorld game(content.Path());
    LogCapture log;
    Tavrin::GameRoot::SetStartLevel("Level3");
    game.Boot();
    RoutePlayer r(game);
    // The level's floor is at y = -1 in the world; the player stands 0.615 above what it is on.
    auto on = [&](float surface) { return r.Grounded() && std::abs(r.Y() - (surface - 1 + 0.615f)) < 0.1f; };
    auto at = [&](float x) { return [&r, x] { return r.X() >= x; }; };
    auto x = [&](const char* name) { return r.Object(name).Position().x; };
    auto y = [&](const char* name) { return r.Object(name).Position().y; };
    float elevatorTop = 0;
    long hidden = 0;
    const std::vector<Leg> legs = {
        {"", [&] { return game.World().Find("Player") && r.Grounded(); }},
        {"", [&] { return r.Wait(30); }},
        // Press the button (the door opens, the turning platform turns right, the lift unlocks) and ride
        // the turning platform over the first pit.
        {"move 1 0", at(14.3f)},
        {"move 0 0", [&] { return r.Get<NonTimelyMobilePlatform>("Turner").AtAimPosition(); }},
        // Onto the swing as it comes back to the near side; off at the far side.
        {"move 1 0", at(29.8f)},
        {"move 0 0", [&] { return x("Swing") < 33.6f && x("Swing") > 33.4f; }},
        {"move 1 0", at(32.3f)},
        // Walking off while it still moves that way: once it turns it would carry the player back.
        {"move 0 0", [&] { return x("Swing") >= 40.3f; }},
        // Under the hanging block and back: it drops in front of the player and breaks.
        {"move 1 0", at(47.9f)},
        {"move -1 0", [&] { return r.X() <= 46.5f; }},
        {"move 0 0", [&] { return !game.World().Find("Boulder"); }},
        // Over the blinking stepping stone while it is there.
        {"move 1 0", at(52)},
        // From the moment it hides, it shows again two seconds later, for two seconds.
        {"move 0 0", [&] { return r.Get<engine::BoxCollider>("Stone").Enabled(); }},
        {"", [&] { return !r.Get<engine::BoxCollider>("Stone").Enabled(); }},
        {"",
         [&] {
             if (hidden == 0) hidden = r.frame;
             return r.frame - hidden >= 72;
         }},
        {"move 1 0", at(56.6f)},
        {"jump", [&] { return on(0) && r.X() > 60; }},
        {"jump", [&] { return on(0) && r.X() > 65; }},
        // Up on the lift, down with the swinging elevator.
        {"", at(72.3f)},
        {"move 0 0", [&] { return r.Get<VerticalLockablePlatform>("Lift").AtAimPosition(); }},
        {"move 1 0", at(83.5f)},
        {"move 0 0",
         [&] {
             elevatorTop = r.Get<UpDownTrick>("Elevator").StartPosition().y;
             return y("Elevator") > elevatorTop - 0.1f;
         }},
        {"move 1 0", at(86.3f)},
        {"move 0 0", [&] { return y("Elevator") < elevatorTop - 2.95f; }},
        // Onto the spring pad, which throws the player up to the high ledge.
        {"move 1 0", at(90.4f)},
        {"jump", [&] { return on(7); }},
        // Across on the lockable platform, down with the pulley.
        {"", at(114.3f)},
        {"move 0 0", [&] { return r.Get<HorizontalLockablePlatform>("Ferry").AtAimPosition(); }},
        {"move 1 0", at(132.8f)},
        {"move 0 0", [&] { return r.Get<Platformbehaviour>("PulleyA").IsBlocked(); }},
        // Through the updraft and up to the exit.
        {"move 1 0", at(138.4f)},
        {"jump", [&] { return log.Count("切换到场景Start") == 1; }},
        {"", [&] { return r.Wait(60); }},
    };
    ASSERT_TRUE(r.Play(legs, 120 * 120)) << "the route stalled at frame " << r.frame << ", x = " << r.X();
    EXPECT_EQ(log.Count("角色生命值变化：0"), 0);
    r.lines.push_back(std::to_string(r.frame) + " quit");
    std::ofstream out(FixturePath("mechanisms") / "Recordings" / "Level3_mechanisms.txt");
    out << "# Plays the mechanisms fixture level from its start to its exit (embers --start-level Level3).\n"
           "# Written by the e2e test WriteMechanismsRecording; the frame time is 1/120 s.\n";
    for (const auto& line : r.lines)
        out << line << "\n";
}

}  // namespace
}  // namespace embers::test
