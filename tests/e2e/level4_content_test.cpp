// Level4 as shipped: what the level is built of (tiled_round_trip_test.cpp checks that Tiled 1.8 saves it
// without changing what the game loads).

#include <gtest/gtest.h>

#include <set>

#include "engine/physics/box_collider.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/movable_shoot_enemy.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/mechanics/change_jump_force.hpp"
#include "game/mechanics/dark_zone.hpp"
#include "game/mechanics/display_tips.hpp"
#include "game/mechanics/effect_move_square.hpp"
#include "game/mechanics/fell_down_trick.hpp"
#include "game/mechanics/game_speed_adjust.hpp"
#include "game/mechanics/left_right_trick.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"
#include "game/mechanics/period_disappear_trick1.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "game/mechanics/spring_board.hpp"
#include "game/mechanics/switch_scene.hpp"
#include "game/mechanics/torch_controller.hpp"
#include "game/mechanics/touch_button.hpp"
#include "game/mechanics/up_down_trick.hpp"
#include "game/player/collect_able.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"

namespace embers::test {
namespace {

class Level4Content : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot("Level4");
        game.Frames(1);
    }
    template <class T>
    std::vector<T*> All() {
        return game.World().FindObjectsOfType<T>(true);
    }
    engine::SceneObject& Item(const std::string& name) {
        engine::SceneObject* found = nullptr;
        for (CollectAble* item : All<CollectAble>()) {
            if (item->Owner().Name() == name) found = &item->Owner();
        }
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    struct Box {
        float x0, y0, x1, y1;
        bool Holds(engine::Vec3 p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
    };
    static Box Area(const engine::Component& c) {
        engine::Vec3 p = c.Owner().Position();
        engine::Vec2 s = c.Owner().GetComponent<engine::BoxCollider>()->Size();
        return {p.x - s.x / 2, p.y - s.y / 2, p.x + s.x / 2, p.y + s.y / 2};
    }

    GameWorld game;
};

TEST_F(Level4Content, OneTriggerExitPastTheThroneLeadsHomeAskingForNothing) {
    auto exits = All<SwitchScene>();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_TRUE(exits[0]->checkitem);
    EXPECT_EQ(exits[0]->targetscene, "Start");
    EXPECT_TRUE(exits[0]->itemlist.empty());
    EXPECT_TRUE(exits[0]->Owner().GetComponent<engine::BoxCollider>()->IsTrigger()) << "the trigger form";
    engine::SceneObject* throne = game.World().Find("Throne");
    ASSERT_NE(throne, nullptr);
    EXPECT_GT(exits[0]->Owner().Position().x, throne->Position().x + 5)
        << "the way home lies past the throne";
}

TEST_F(Level4Content, TheCrownLiesInTheDarkRoomWhereNoLightButThePlayersShines) {
    auto zones = All<DarkZone>();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->ambientFactor, 0.0f) << "pitch dark";
    Box room = Area(*zones[0]);
    EXPECT_TRUE(room.Holds(Item("四面无光的皇冠").Position()));
    for (engine::Light2D* light : All<engine::Light2D>()) {
        if (light->Owner().Name() == "PlayerLight" || light->Owner().Parent() == game.World().Find("Player"))
            continue;
        EXPECT_FALSE(room.Holds(light->Owner().Position()))
            << light->Owner().Name() << " of "
            << (light->Owner().Parent() ? light->Owner().Parent()->Name() : "");
    }
    EXPECT_EQ(All<engine::GlobalLight2D>().size(), 1u) << "the one light the room puts out";
}

TEST_F(Level4Content, BothHalvesOfTheMazeMapLieOnceSideBySideWithNothingDangerousBetween) {
    engine::Vec3 left = Item("迷宫中的左半块碎片").Position();
    engine::Vec3 right = Item("迷宫中的右半块碎片").Position();
    EXPECT_EQ(left.y, right.y) << "on one floor";
    EXPECT_LT(std::abs(left.x - right.x), 3.0f);
    int halves = 0;
    for (CollectAble* item : All<CollectAble>())
        halves += item->Owner().Name().rfind("迷宫中的", 0) == 0;
    EXPECT_EQ(halves, 2);
    // Nothing that hurts within two tiles of either, on either side.
    float x0 = std::min(left.x, right.x) - 2, x1 = std::max(left.x, right.x) + 2;
    engine::Tilemap* deadly = game.World().Find("Interactive")->GetComponent<engine::Tilemap>();
    for (float x = x0; x <= x1; x += 0.5f) {
        for (float y = left.y - 1.5f; y <= left.y + 2; y += 0.5f)
            EXPECT_FALSE(deadly->HasTile(deadly->WorldToCell({x, y, 0}))) << x << ", " << y;
    }
    Box between{x0, left.y - 2, x1, left.y + 6};
    for (EnemyBase* enemy : All<EnemyBase>())
        EXPECT_FALSE(between.Holds(enemy->Owner().Position())) << enemy->Owner().Name();
    for (FellDownTrick* block : All<FellDownTrick>())
        EXPECT_FALSE(between.Holds(block->Owner().Position())) << block->Owner().Name();
}

TEST_F(Level4Content, EveryKindOfMechanismAndBothShootersComeBack) {
    EXPECT_FALSE(All<TouchButton>().empty());
    EXPECT_FALSE(All<ChangeJumpForce>().empty());
    EXPECT_GE(All<PeriodDisappearTrick1>().size(), 12u) << "four stones of three";
    EXPECT_FALSE(All<LeftRightTrick>().empty());
    EXPECT_FALSE(All<UpDownTrick>().empty());
    EXPECT_GE(All<EffectMoveSquare>().size(), 2u) << "a gate and a bridge";
    EXPECT_FALSE(All<HorizontalLockablePlatform>().empty());
    EXPECT_FALSE(All<VerticalLockablePlatform>().empty());
    EXPECT_FALSE(All<NonTimelyMobilePlatform>().empty());
    EXPECT_GE(All<FellDownTrick>().size(), 4u);
    EXPECT_FALSE(All<SpringBoard>().empty());
    EXPECT_EQ(All<Platformbehaviour>().size(), 2u) << "a pulley pair";
    EXPECT_FALSE(All<GameSpeedAdjust>().empty());
    EXPECT_GE(All<TorchController>().size(), 5u);
    EXPECT_EQ(All<MovableShootEnemy>().size(), 1u);
    EXPECT_EQ(All<UnmovableShootEnemy>().size(), 1u);
    EXPECT_GE(All<DisplayTips>().size(), 20u) << "a tip before each idea";

    // Harder than before: the gate closes again, the ferry starts locked, the stones blink out of step.
    bool gateCloses = false;
    for (EffectMoveSquare* block : All<EffectMoveSquare>())
        gateCloses |= block->Owner().Name() == "Gate" && block->ifBack;
    EXPECT_TRUE(gateCloses);
    EXPECT_TRUE(All<HorizontalLockablePlatform>()[0]->Lock);
    std::set<bool> startsShown;
    for (auto* block : All<PeriodDisappearTrick1>())
        startsShown.insert(block->isStart);
    EXPECT_EQ(startsShown.size(), 2u);
}

TEST(Level4Check, TheLevelPassesTheLevelCheck) {
    EmbersProcess game;
    EmbersRun run = game.RunArgs({"--check-scene", "Level4"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("check-scene: Level4: no problems"), 1);
}

}  // namespace
}  // namespace embers::test
