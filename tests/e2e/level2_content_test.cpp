// The shipped Level2 as the game builds it: its exits, the items they ask for, and the machines it is made
// of, wired as the level means them. The level check and the committed recordings cover the rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/physics/box_collider.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/mechanics/effect_move_square.hpp"
#include "game/mechanics/left_right_trick.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/period_disappear_trick1.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "game/mechanics/spring_board.hpp"
#include "game/mechanics/switch_scene.hpp"
#include "game/mechanics/torch_controller.hpp"
#include "game/mechanics/touch_button.hpp"
#include "game/mechanics/up_down_trick.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"

namespace embers::test {
namespace {

class Level2Content : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot("Level2");
        game.Frames(1);
    }

    template <class T>
    std::vector<T*> All() {
        return game.World().FindObjectsOfType<T>(true);
    }
    // How many mechanisms of the type the predicate picks.
    template <class T, class F>
    int Count(F&& pick) {
        auto all = All<T>();
        return static_cast<int>(std::count_if(all.begin(), all.end(), pick));
    }

    GameWorld game;
};

TEST_F(Level2Content, TheExitsLeadToLevel3ByTheirTwoFormsAndAskForItemsOfThisLevel) {
    struct Exit {
        bool trigger;
        std::string target;
        std::vector<std::string> items;
        bool operator<(const Exit& o) const { return target < o.target; }
        bool operator==(const Exit& o) const = default;
    };
    std::vector<Exit> exits;
    for (SwitchScene* exit : All<SwitchScene>()) {
        auto* box = exit->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << exit->Owner().Name();
        EXPECT_TRUE(exit->checkitem) << exit->Owner().Name();
        exits.push_back({box->IsTrigger(), exit->targetscene, exit->itemlist});
    }
    std::sort(exits.begin(), exits.end());
    const std::vector<Exit> expected = {
        {true, "Level3", {"齿轮"}},              // walked into, at the end of the floor
        {false, "SecondMission", {"小心身后"}},  // bumped into, at the end of the upper way
    };
    EXPECT_EQ(exits, expected);

    std::set<std::string> collectable;
    for (engine::SceneObject* item : game.World().FindAllWithTag("CollectAble"))
        collectable.insert(item->Name());
    for (const Exit& exit : exits) {
        for (const std::string& item : exit.items)
            EXPECT_TRUE(collectable.contains(item)) << exit.target << " asks for " << item;
    }
}

TEST_F(Level2Content, EveryMachineOfTheCavesIsThereAndWiredAsMeant) {
    // A pulley pair with ropes, each the other's partner.
    auto pulleys = All<Platformbehaviour>();
    ASSERT_EQ(pulleys.size(), 2u);
    for (Platformbehaviour* p : pulleys) {
        engine::SceneObject* partner = p->adjoinPlatform.Get();
        ASSERT_NE(partner, nullptr) << p->Owner().Name();
        EXPECT_NE(partner, &p->Owner());
        EXPECT_EQ(partner->GetComponent<Platformbehaviour>()->adjoinPlatform.Get(), &p->Owner());
        EXPECT_NE(p->Owner().FindInChildren("rope", true), nullptr) << p->Owner().Name();
    }
    EXPECT_EQ(All<UpDownTrick>().size(), 1u);
    EXPECT_EQ(All<LeftRightTrick>().size(), 1u);
    // Two blinking blocks: one starting hidden, one changing early.
    ASSERT_EQ(All<PeriodDisappearTrick1>().size(), 2u);
    EXPECT_EQ(Count<PeriodDisappearTrick1>([](auto* b) { return !b->isStart; }), 1);
    EXPECT_EQ(Count<PeriodDisappearTrick1>([](auto* b) { return b->offsetTime > 0; }), 1);
    EXPECT_EQ(All<SpringBoard>().size(), 1u);
    // A single-use button that opens a gate, and a repeatable one that locks and unlocks the ferry.
    auto triggers = [](TouchButton* b, auto isTarget) {
        return !b->effectObjects.empty() &&
               std::all_of(b->effectObjects.begin(), b->effectObjects.end(),
                           [&](const auto& e) { return e.Get() && isTarget(e.Get()); });
    };
    EXPECT_EQ(Count<TouchButton>([&](TouchButton* b) {
                  return !b->ifCanTouchManyTimes &&
                         triggers(b, [](EffectObject* e) { return dynamic_cast<EffectMoveSquare*>(e); });
              }),
              1);
    EXPECT_EQ(Count<TouchButton>([&](TouchButton* b) {
                  return b->ifCanTouchManyTimes && triggers(b, [](EffectObject* e) {
                             return dynamic_cast<HorizontalLockablePlatform*>(e);
                         });
              }),
              1);
    EXPECT_EQ(Count<HorizontalLockablePlatform>([](auto* p) { return p->Lock; }), 1)
        << "locked until pressed";
    EXPECT_EQ(Count<VerticalLockablePlatform>([](auto* p) { return p->ifBack && p->ifBackImmidiately; }), 1);
    EXPECT_GE(All<TorchController>().size(), 3u);
    EXPECT_GE(game.World().FindAllWithTag("CollectAble").size(), 5u) << "firewood and the two items";

    // One turret that turns round, with "小心身后" just past it on its own floor: whoever takes it has gone
    // by the turret while it looked the other way.
    auto turrets = All<UnmovableShootEnemy>();
    ASSERT_EQ(turrets.size(), 1u);
    EXPECT_TRUE(turrets[0]->ifChangeDir);
    engine::SceneObject* behind = game.World().Find("小心身后");
    ASSERT_NE(behind, nullptr);
    engine::Vec3 offset = behind->Position() - turrets[0]->Owner().Position();
    EXPECT_GT(offset.x, 0);
    EXPECT_LT(offset.x, 4);
    EXPECT_LT(std::abs(offset.y), 0.5f);

    // Burning planks and spikes on the tile map the player's steps are read from.
    std::set<std::string> interactive;
    for (engine::Tilemap* map : All<engine::Tilemap>()) {
        if (map->Owner().Name() != "Interactive") continue;
        map->ForEachTile(
            [&](engine::CellPos, const engine::TileBase& tile) { interactive.insert(tile.name); });
    }
    for (const char* tile :
         {"wood_plateform_0", "wood_plateform_1", "wood_plateform_2", "paddle_0", "paddle_1", "paddle_2"})
        EXPECT_TRUE(interactive.contains(tile)) << tile;
}

TEST(Level2Check, TheLevelCheckFindsNoProblem) {
    EmbersProcess game;
    EmbersRun run = game.Run("", 0, {"--check-scene", "Level2"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("check-scene: Level2: no problems"), 1);
}

}  // namespace
}  // namespace embers::test
