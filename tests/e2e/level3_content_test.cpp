// Level3 as shipped: what the level is built of (tiled_round_trip_test.cpp checks that Tiled 1.8 saves it
// without changing what the game loads).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/physics/box_collider.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/movable_shoot_enemy.hpp"
#include "game/enemies/range_marker.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/mechanics/change_jump_force.hpp"
#include "game/mechanics/display_tips.hpp"
#include "game/mechanics/effect_move_square.hpp"
#include "game/mechanics/fell_down_trick.hpp"
#include "game/mechanics/game_speed_adjust.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"
#include "game/mechanics/period_disappear_trick1.hpp"
#include "game/mechanics/switch_scene.hpp"
#include "game/mechanics/torch_controller.hpp"
#include "game/mechanics/touch_button.hpp"
#include "game/player/collect_able.hpp"
#include "game/tavrin/objects/object_pool.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"

namespace embers::test {
namespace {

// Loads Level3 into an in-process GameWorld and checks the objects it holds rather than playing
// it. googletest builds a new fixture for each test, so SetUp boots the level again every time and
// no test sees another's changes. Most tests collect components by type through All and then read
// their public fields. Minimum counts leave room to add more of a thing, while exact counts pin
// what the level may hold only that many times. The closing check uses no fixture and runs the
// game as a separate process instead.
class Level3Content : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot("Level3");
        game.Frames(1);
    }
    template <class T>
    std::vector<T*> All() {
        return game.World().FindObjectsOfType<T>(true);
    }
    struct Box {
        float x0, y0, x1, y1;
    };
    // The owner's position is taken as the centre of the box, so half the collider's size goes to
    // each side: position (10, 2) with size (4, 6) gives x 8 to 12 and y -1 to 5. The owner must
    // carry a BoxCollider, because the lookup is dereferenced directly.
    static Box Area(const engine::Component& c) {
        engine::Vec3 p = c.Owner().Position();
        engine::Vec2 s = c.Owner().GetComponent<engine::BoxCollider>()->Size();
        return {p.x - s.x / 2, p.y - s.y / 2, p.x + s.x / 2, p.y + s.y / 2};
    }

    GameWorld game;
};

TEST_F(Level3Content, OneExitToLevel4AsksForTheKey) {
    auto exits = All<SwitchScene>();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_TRUE(exits[0]->checkitem);
    EXPECT_EQ(exits[0]->targetscene, "Level4");
    EXPECT_EQ(exits[0]->itemlist, std::vector<std::string>{"钥匙"});
    EXPECT_TRUE(exits[0]->Owner().GetComponent<engine::BoxCollider>()->IsTrigger()) << "the trigger form";
}

TEST_F(Level3Content, TheKeyAndBothAchievementItemsLieInTheLevel) {
    // A multiset keeps duplicates, so an item placed twice counts 2 and fails the exact check
    // below; a plain set would hide it.
    std::multiset<std::string> items;
    for (CollectAble* item : All<CollectAble>())
        items.insert(item->Owner().Name());
    for (const char* name : {"钥匙", "妄想突破天际的火光", "想要游泳的小青蛙"})
        EXPECT_EQ(items.count(name), 1u) << name;
    EXPECT_GE(items.count("firewood"), 5u);
    EXPECT_GE(All<TorchController>().size(), 3u);
}

TEST_F(Level3Content, SlowMotionZonesIncludeOnePairThatOverlapsWithItsOwnFactors) {
    auto zones = All<GameSpeedAdjust>();
    ASSERT_GE(zones.size(), 3u);
    int overlapping = 0;
    for (size_t i = 0; i < zones.size(); ++i) {
        EXPECT_LT(zones[i]->targetTimeScale, 1.0f);
        // Starting at i + 1 visits each pair once and never compares a zone with itself.
        for (size_t j = i + 1; j < zones.size(); ++j) {
            Box a = Area(*zones[i]);
            Box b = Area(*zones[j]);
            // The comparisons are strict, so zones that merely share an edge do not overlap: with
            // x ranges 0 to 4 and 4 to 8, 4 < 4 is false.
            if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) {
                ++overlapping;
                EXPECT_NE(zones[i]->targetTimeScale, zones[j]->targetTimeScale)
                    << "entering the second zone changes the factor";
            }
        }
    }
    EXPECT_EQ(overlapping, 1);
}

TEST_F(Level3Content, TheMechanismsAreWiredAsTheLevelTeachesThem) {
    auto updrafts = All<ChangeJumpForce>();
    ASSERT_EQ(updrafts.size(), 1u);
    // The cast gives null both for an empty reference and for a target of another type, so the
    // assertion below covers the two cases before bridge is used.
    auto* bridge = dynamic_cast<EffectMoveSquare*>(updrafts[0]->effectObjects.Get());
    ASSERT_NE(bridge, nullptr) << "the updraft's second entry moves a bridge";
    EXPECT_TRUE(bridge->ifBack);

    auto buttons = All<TouchButton>();
    ASSERT_EQ(buttons.size(), 1u);
    // Has to stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(buttons[0]->effectObjects.size(), 1u);
    auto* turner = dynamic_cast<NonTimelyMobilePlatform*>(buttons[0]->effectObjects[0].Get());
    ASSERT_NE(turner, nullptr) << "the button turns the turning platform";
    EXPECT_FALSE(buttons[0]->ifCanTouchManyTimes) << "one turn only: the platform cannot be turned back";

    EXPECT_GE(All<FellDownTrick>().size(), 4u) << "a corridor of hanging blocks";
    auto blinking = All<PeriodDisappearTrick1>();
    EXPECT_GE(blinking.size(), 6u);
    // A set of bool can hold two values at most, so a size of 2 means some blocks start with
    // isStart true and others with it false.
    std::set<bool> startsShown;
    for (auto* block : blinking)
        startsShown.insert(block->isStart);
    EXPECT_EQ(startsShown.size(), 2u) << "the stones blink out of step";
    EXPECT_GE(All<DisplayTips>().size(), 10u) << "a tip before each idea";
}

TEST_F(Level3Content, TwoPatrolsWithMarkersOfTheirOwnAndATurretThatNeverTurns) {
    auto walkers = All<MovableShootEnemy>();
    ASSERT_EQ(walkers.size(), 2u);
    // Collects marker addresses, not values: two walkers with four markers each reach 8 only if
    // every address is different. One marker used twice would leave 7.
    std::set<const RangeMarker*> markers;
    for (auto* walker : walkers) {
        for (const auto* marker : {&walker->moveRangePoint1, &walker->moveRangePoint2,
                                   &walker->arrestRangePoint1, &walker->arrestRangePoint2}) {
            ASSERT_NE(marker->Get(), nullptr) << walker->Owner().Name();
            markers.insert(marker->Get());
        }
    }
    EXPECT_EQ(markers.size(), 8u) << "no marker is shared";
    auto turrets = All<UnmovableShootEnemy>();
    ASSERT_EQ(turrets.size(), 1u);
    EXPECT_FALSE(turrets[0]->ifChangeDir);
    EXPECT_FALSE(turrets[0]->initDirIsRight);
    EXPECT_EQ(All<Tavrin::Objects::ObjectPool>().size(), 1u) << "the shots come from the level's pool";
}

TEST(Level3Check, TheLevelPassesTheLevelCheck) {
    EmbersProcess game;
    EmbersRun run = game.RunArgs({"--check-scene", "Level3"});
    EXPECT_EQ(run.exitCode, 0);
    // The exit code alone would not show that this level was the one checked, so the report line
    // naming it must appear exactly once as well.
    EXPECT_EQ(run.Count("check-scene: Level3: no problems"), 1);
}

}  // namespace
}  // namespace embers::test
