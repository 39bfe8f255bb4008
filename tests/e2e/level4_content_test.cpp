// Level4 as shipped: what the level is built of (tiled_round_trip_test.cpp checks that Tiled 1.8 saves it
// without changing what the game loads).

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/animation/animator.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera_blender.hpp"
#include "engine/render/camera_shot.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/view_cone.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/timeline/camera_track.hpp"
#include "engine/timeline/timeline_asset.hpp"
#include "engine/ui/button.hpp"
#include "game/cutscenes/cutscene_trigger.hpp"
#include "game/cutscenes/timeline_manager.hpp"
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
#include "game/ui/create_dialog.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"

namespace embers::test {
namespace {

// Loads Level4 into an in-process GameWorld and inspects what was built from the level's data,
// without playing it. Each test starts from a newly booted level. Simple mechanisms are found by
// component type and counted; places are compared through boxes made from colliders. The ending
// room is checked as a chain of references, from the trigger and the buttons to the timeline
// manager, and from its tracks to named objects in the scene. The closing check runs the game as a
// separate process instead.
class Level4Content : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot("Level4");
        game.Frames(1);
    }
    template <class T>
    std::vector<T*> All() {
        // The argument matters here: the cut-scene's speaker is inactive after loading, and the
        // ending room test still expects to find it through this search.
        return game.World().FindObjectsOfType<T>(true);
    }
    // Looks only among collectable items, so another object with the same name is not picked up.
    // If several items share the name, the last one found is returned. The name must exist in the
    // level, because the result is a reference.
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
        // Strict on all sides: a point exactly on the edge is outside. Only the point is tested,
        // so an object whose body reaches in while its position lies outside does not count.
        bool Holds(engine::Vec3 p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
    };
    // Treats the owner's position as the centre and spreads the collider's size evenly around it.
    // The owner must have a BoxCollider.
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
    // The margin of 5 units keeps the exit clearly to the right of the throne instead of merely
    // beyond its centre.
    EXPECT_GT(exits[0]->Owner().Position().x, throne->Position().x + 5)
        << "the way home lies past the throne";
}

TEST_F(Level4Content, TheCrownLiesInTheDarkRoomLitOnlyByThePlayerAndAViewConeLamp) {
    auto zones = All<DarkZone>();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->ambientFactor, 0.0f) << "pitch dark";
    Box room = Area(*zones[0]);
    EXPECT_TRUE(room.Holds(Item("四面无光的皇冠").Position()));
    int lamps = 0;
    for (engine::Light2D* light : All<engine::Light2D>()) {
        // Skips lights attached directly to the player, which come along into the room, and lights
        // placed outside it. What remains is the room's own lighting, and each of those lights
        // must have a view cone.
        if (light->Owner().Parent() == game.World().Find("Player") || !room.Holds(light->Owner().Position()))
            continue;
        EXPECT_NE(light->Owner().GetComponent<engine::ViewCone>(), nullptr)
            << light->Owner().Name() << ": only a lamp whose cone stops at the walls";
        ++lamps;
    }
    // Counted after the loop because a room without any lamp would pass the check inside it.
    EXPECT_EQ(lamps, 1);
    EXPECT_EQ(All<engine::GlobalLight2D>().size(), 1u) << "the one light the room puts out";
}

TEST_F(Level4Content, BothHalvesOfTheMazeMapLieOnceSideBySideWithNothingDangerousBetween) {
    engine::Vec3 left = Item("迷宫中的左半块碎片").Position();
    engine::Vec3 right = Item("迷宫中的右半块碎片").Position();
    // An exact comparison of floats, so both halves need the very same height in the level data.
    EXPECT_EQ(left.y, right.y) << "on one floor";
    EXPECT_LT(std::abs(left.x - right.x), 3.0f);
    int halves = 0;
    // rfind with position 0 can match only at the start, which makes it a prefix test. The bool
    // adds 1 or 0, so a third item with this prefix, or a second copy of either half, breaks the
    // total of 2.
    for (CollectAble* item : All<CollectAble>())
        halves += item->Owner().Name().rfind("迷宫中的", 0) == 0;
    EXPECT_EQ(halves, 2);
    // Nothing that hurts within two tiles of either, on either side.
    float x0 = std::min(left.x, right.x) - 2, x1 = std::max(left.x, right.x) + 2;
    engine::Tilemap* deadly = game.World().Find("Interactive")->GetComponent<engine::Tilemap>();
    // Samples points every half unit, from 1.5 below the halves to 2 above them, and asks the
    // tilemap about the cell under each point. The step must stay smaller than a cell, or tiles
    // could slip between samples.
    for (float x = x0; x <= x1; x += 0.5f) {
        for (float y = left.y - 1.5f; y <= left.y + 2; y += 0.5f)
            EXPECT_FALSE(deadly->HasTile(deadly->WorldToCell({x, y, 0}))) << x << ", " << y;
    }
    // Reaches higher than the tile scan, up to 6 above the halves, so that a block hanging
    // overhead and able to fall on the player is caught too.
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
    // The name is tested along with ifBack because the level has other blocks of this type, and
    // one of those moving back must not satisfy the check for the gate.
    for (EffectMoveSquare* block : All<EffectMoveSquare>())
        gateCloses |= block->Owner().Name() == "Gate" && block->ifBack;
    EXPECT_TRUE(gateCloses);
    EXPECT_TRUE(All<HorizontalLockablePlatform>()[0]->Lock);
    // Both values of isStart have to occur for the set to reach 2, so stones that all start alike
    // fail.
    std::set<bool> startsShown;
    for (auto* block : All<PeriodDisappearTrick1>())
        startsShown.insert(block->isStart);
    EXPECT_EQ(startsShown.size(), 2u);
}

TEST_F(Level4Content, TheEndingRoomWakesTheOldFlameWithACutsceneItsButtonsAndItsTriggerControl) {
    auto managers = All<TimelineManager>();
    ASSERT_EQ(managers.size(), 1u);
    TimelineManager& manager = *managers[0];
    // These stop the test on failure, since the manager's asset and animator are dereferenced
    // further down.
    ASSERT_NE(manager.asset.Get(), nullptr);
    ASSERT_NE(manager.animator.Get(), nullptr);
    EXPECT_EQ(manager.animator->Owner().Name(), "Elder");
    engine::SceneObject* camera = game.World().Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<engine::CameraBlender>(), nullptr) << "the camera track has its blender";

    // Two shots, an animation of the old flame, its voice brought in, the bubble's typing.
    std::set<std::string> shots;
    std::set<engine::TrackKind> kinds;
    std::set<std::string> activated;
    for (const auto& track : manager.asset->Tracks()) {
        kinds.insert(track->Kind());
        // Null for any track that is not a camera track, so only camera clips add shot names.
        // Inside this branch the name camera means the track and hides the scene object above.
        if (auto* camera = dynamic_cast<const engine::CameraTrack*>(track.get())) {
            for (const auto& clip : camera->Clips())
                shots.insert(clip.shot);
        }
        // A field track refers to its target by stored strings, so the object name and the type
        // name must both match exactly.
        if (track->Kind() == engine::TrackKind::Field) {
            EXPECT_EQ(track->StoredBinding(), "Canvas");
            EXPECT_EQ(track->TypeName(), "Embers.DialogFunction");
        }
        // Kept for the check on the speaker below, which needs one of these bindings to name its
        // owner.
        if (track->Kind() == engine::TrackKind::Activation) activated.insert(track->StoredBinding());
    }
    EXPECT_EQ(shots.size(), 2u);
    // Clips refer to shots by object name, so renaming a shot object in the scene without changing
    // the timeline fails here.
    for (const std::string& shot : shots) {
        engine::SceneObject* object = game.World().Find(shot);
        ASSERT_NE(object, nullptr) << shot;
        EXPECT_NE(object->GetComponent<engine::CameraShot>(), nullptr) << shot;
    }
    // Compares the whole set: a missing kind fails, and so does a track of any further kind.
    EXPECT_EQ(kinds, (std::set<engine::TrackKind>{engine::TrackKind::Camera, engine::TrackKind::Animation,
                                                  engine::TrackKind::Activation, engine::TrackKind::Field}));
    auto speakers = All<CreateDialog>();
    ASSERT_EQ(speakers.size(), 1u);
    // The two checks belong together: the speaker starts inactive, and an activation track bound
    // to its name is what brings it in.
    EXPECT_TRUE(activated.count(speakers[0]->Owner().Name())) << "the cut-scene brings its speaker in";
    EXPECT_FALSE(speakers[0]->Owner().ActiveSelf()) << "it speaks only in the cut-scene";
    EXPECT_NE(speakers[0]->text.find("火焰"), std::string::npos) << speakers[0]->text;

    // Its buttons, and the trigger that presses the first as the player walks in before the exit.
    std::map<std::string, const engine::Button*> buttons;
    for (engine::Button* button : All<engine::Button>())
        buttons[button->Owner().Name()] = button;
    for (auto [name, method] : {std::pair{"CutsceneStartButton", "OnStartButtonClick"},
                                std::pair{"CutsceneStopButton", "OnStopButtonClick"}}) {
        ASSERT_TRUE(buttons.count(name)) << name;
        const engine::Button& button = *buttons[name];
        ASSERT_EQ(button.onClick.size(), 1u) << name;
        // The click is wired to the manager's scene object, not to the component, and the method
        // is stored as text. Renaming either handler therefore means changing the level data as
        // well as this table.
        EXPECT_EQ(button.onClick[0].target.Get(), &manager.Owner()) << name;
        EXPECT_EQ(button.onClick[0].method, method) << name;
    }
    auto triggers = All<CutsceneTrigger>();
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]->timeline.Get(), &manager);
    // The trigger needs the smaller x, so that a player walking right reaches it before the exit.
    EXPECT_LT(triggers[0]->Owner().Position().x, All<SwitchScene>()[0]->Owner().Position().x);
}

TEST(Level4Check, TheLevelPassesTheLevelCheck) {
    EmbersProcess game;
    EmbersRun run = game.RunArgs({"--check-scene", "Level4"});
    EXPECT_EQ(run.exitCode, 0);
    // Requires the clean report for this level by name, in addition to the exit code.
    EXPECT_EQ(run.Count("check-scene: Level4: no problems"), 1);
}

}  // namespace
}  // namespace embers::test
