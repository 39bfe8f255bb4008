// The trigger that starts a cut-scene as the player walks in: once, for the player only, on the real
// physics with the shipped player in Level1.

#include <gtest/gtest.h>

#include "engine/scene/template_asset.hpp"
#include "engine/timeline/timeline_player.hpp"
#include "game/cutscenes/cutscene_trigger.hpp"
#include "game/cutscenes/timeline_manager.hpp"
#include "tests/game/mechanics/mechanics_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

class CutsceneTriggers : public MechanicsTest {
protected:
    // The asset is assigned before the build scope closes at the return.
    TimelineManager& Manager() {
        engine::World::BuildScope scope(game.World());
        auto* manager = game.World().CreateObject("Cutscene")->AddComponent<TimelineManager>();
        manager->asset = engine::AssetRef<engine::TimelineAsset>("Timelines/Ending");
        return *manager;
    }
    // Places the shipped trigger prefab at x = 10, the spot the tests teleport the player to. The
    // manager may be null, which is the case the second test is about.
    CutsceneTrigger& Trigger(TimelineManager* manager) {
        engine::World::BuildScope scope(game.World());
        engine::SceneObject* object = engine::Instantiate("Prefabs/Level/CutsceneTrigger");
        EXPECT_NE(object, nullptr);
        object->SetPosition({10, 0, 0});
        auto* trigger = object->GetComponent<CutsceneTrigger>();
        trigger->timeline = manager;
        return *trigger;
    }
};

TEST_F(CutsceneTriggers, ThePlayerWalkingInStartsTheCutsceneOnceAndOnlyThePlayerDoes) {
    TimelineManager& manager = Manager();
    CutsceneTrigger& trigger = Trigger(&manager);
    game.Frames(2);
    engine::TimelinePlayer& director = *manager.Director();
    EXPECT_FALSE(director.IsPlaying()) << "nothing plays by itself";

    // Something else falling through the area starts nothing.
    engine::SceneObject* crate = Block({10, 3}, {0.5f, 0.5f}, "Crate");
    // With a body the crate falls from above the trigger, and the 60 frames give it time to pass
    // through.
    crate->AddComponent<engine::Rigidbody2D>();
    game.Frames(60);
    EXPECT_FALSE(trigger.Started());

    // Captures from here to the end of the test, so the count of 1 at the end covers both of the
    // player's visits.
    LogCapture log;
    Teleport(10);
    game.Frames(4);
    EXPECT_TRUE(trigger.Started());
    EXPECT_TRUE(director.IsPlaying());
    EXPECT_EQ(log.Count("开启过场动画"), 1);

    // Stopped first, because a cut-scene that was still running could not be told from one started
    // again. The player then leaves for x = -5 and comes back, which makes a second real entry.
    manager.OnStopButtonClick();  // skipped
    Teleport(-5);
    game.Frames(4);
    Teleport(10);
    game.Frames(4);
    EXPECT_FALSE(director.IsPlaying()) << "a skipped cut-scene is not shown again on the way back";
    EXPECT_EQ(log.Count("开启过场动画"), 1);
}

TEST_F(CutsceneTriggers, ATriggerWithoutItsCutsceneSaysSoAndLetsThePlayerThrough) {
    // Created before the trigger, since the warning is expected before any frame has run.
    LogCapture log;
    CutsceneTrigger& trigger = Trigger(nullptr);
    EXPECT_EQ(log.Count("的timeline为空，玩家走进来也不会播放过场动画"), 1);
    Teleport(10);
    game.Frames(4);
    EXPECT_FALSE(trigger.Started());
}

}  // namespace
}  // namespace embers::test
