// `embers --check-scene` on levels holding enemies: the fixture level passes; each fault of an enemy's
// links is reported naming the enemy, and the check fails.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// A scene of markers and fixed shooters, each shooter with one fault, and no "Player".
constexpr const char* kFaults = R"({"kind": "scene", "objects": [
  {"id": 1, "name": "Low", "position": [0, -2], "components": [{"type": "RangeMarker"}]},
  {"id": 2, "name": "High", "position": [0, 3], "components": [{"type": "RangeMarker"}]},
  {"id": 3, "name": "Level", "position": [4, -2], "components": [{"type": "RangeMarker"}]},
  {"id": 10, "name": "Lonely", "template": "Prefabs/Enemies/FixedShooter", "position": [0, 0],
   "components": [{"type": "UnmovableShootEnemy", "moveRangePoint1": {"$ref": 1}}]},
  {"id": 11, "name": "Greedy", "template": "Prefabs/Enemies/FixedShooter", "position": [10, 0],
   "components": [{"type": "UnmovableShootEnemy", "moveRangePoint1": {"$ref": 1}, "moveRangePoint2": {"$ref": 2}}]},
  {"id": 12, "name": "Flat", "template": "Prefabs/Enemies/FixedShooter", "position": [20, 0],
   "components": [{"type": "UnmovableShootEnemy", "moveRangePoint1": {"$ref": 3}, "moveRangePoint2": {"$ref": 20}}]},
  {"id": 13, "name": "Cramped", "template": "Prefabs/Enemies/FixedShooter", "position": [30, 0],
   "components": [{"type": "UnmovableShootEnemy", "shootOffset": 0.3, "moveRangePoint1": {"$ref": 21},
                   "moveRangePoint2": {"$ref": 22}}],
   "children": [{"id": 22, "name": "Carried", "position": [0, 3], "components": [{"type": "RangeMarker"}]}]},
  {"id": 14, "name": "Unarmed", "template": "Prefabs/Enemies/FixedShooter", "position": [40, 0],
   "components": [{"type": "UnmovableShootEnemy", "bullet": "", "moveRangePoint1": {"$ref": 23},
                   "moveRangePoint2": {"$ref": 24}}]},
  {"id": 20, "name": "LevelToo", "position": [24, -2], "components": [{"type": "RangeMarker"}]},
  {"id": 21, "name": "Floor", "position": [30, -2], "components": [{"type": "RangeMarker"}]},
  {"id": 23, "name": "Under", "position": [40, -2], "components": [{"type": "RangeMarker"}]},
  {"id": 24, "name": "Over", "position": [40, 3], "components": [{"type": "RangeMarker"}]}]})";

// A patrolling shooter with its patrol markers and the player, but no chase zone.
constexpr const char* kNoZone = R"({"kind": "scene", "objects": [
  {"id": 1, "name": "Player", "template": "Prefabs/Player", "position": [0, 0]},
  {"id": 2, "name": "Left", "position": [-4, -2], "components": [{"type": "RangeMarker"}]},
  {"id": 3, "name": "Right", "position": [4, 3], "components": [{"type": "RangeMarker"}]},
  {"id": 4, "name": "Walker", "template": "Prefabs/Enemies/PatrolShooter", "position": [0, 0],
   "components": [{"type": "MovableShootEnemy", "moveRangePoint1": {"$ref": 2}, "moveRangePoint2": {"$ref": 3},
                   "arrestRangePoint1": {"$ref": 2}}]}]})";

// Each test gets a new fixture, so the generated scenes, the merged content and the process are
// made afresh, and no test sees what another left.
class EnemyLevelCheck : public ::testing::Test {
protected:
    // Writes both scenes before the overlay is built, so they are on disk whether the overlay
    // reads its layers at once or later.
    EnemyLevelCheck() {
        scenes.Write("Scenes/Faults.json", kFaults);
        scenes.Write("Scenes/NoZone.json", kNoZone);
        // The layers are the shipped content, the enemy fixtures and the generated scenes. Built
        // here and not in a member initializer, because initializers run before this body has
        // written anything.
        content = std::make_unique<OverlayContent>(std::vector<std::filesystem::path>{
            GameWorld::ShippedContent(), FixturePath("enemies"), scenes.Path()});
    }
    // Runs the binary once in check mode and returns its exit code and output. The scene is given
    // by its bare name: "Faults" stands for Scenes/Faults.json in the merged content.
    EmbersRun Check(const std::string& scene) {
        return game.RunArgs({"--check-scene", scene, "--content", content->Path().string()});
    }
    // Declared before the overlay, so it is destroyed after it: the folder outlives the content
    // built from it.
    TempDir scenes;
    std::unique_ptr<OverlayContent> content;
    EmbersProcess game;
};

// The counterpart of the fault tests: a level whose enemies are linked properly must end with
// status 0 and say so in exactly one line.
TEST_F(EnemyLevelCheck, TheFixtureLevelPasses) {
    EmbersRun run = Check("Level1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("check-scene: Level1: no problems"), 1);
}

// One run covers all five shooters, since the check must go on after the first fault and report
// the rest.
TEST_F(EnemyLevelCheck, EachFaultOfAnEnemysLinksIsReportedNamingTheEnemy) {
    EmbersRun run = Check("Faults");
    EXPECT_EQ(run.exitCode, 1);
    // Lonely and Greedy both refer to object 1, so the shared marker is reported twice, once from
    // each side. Flat's markers, objects 3 and 20, both have y = -2, which leaves a band of height
    // 0. Cramped's second marker, object 22, is listed among its own children.
    const char* expected[] = {
        "object 'Lonely' UnmovableShootEnemy: moveRangePoint2 is not set: it stays where it is",
        "object 'Lonely' UnmovableShootEnemy: the scene has no object named \"Player\"",
        "object 'Lonely' UnmovableShootEnemy: its marker 'Low' (moveRangePoint1) is also the moveRangePoint1 "
        "of "
        "'Greedy'",
        "object 'Greedy' UnmovableShootEnemy: its marker 'Low' (moveRangePoint1) is also the moveRangePoint1 "
        "of "
        "'Lonely'",
        "object 'Flat' UnmovableShootEnemy: its patrol markers have the same y: its sight band is empty",
        "object 'Cramped' UnmovableShootEnemy: its marker 'Carried' (moveRangePoint2) is a child of the "
        "enemy",
        "object 'Cramped' UnmovableShootEnemy: its muzzle (shootOffset 0.3) lies inside its own collider",
        "object 'Unarmed' UnmovableShootEnemy: no bullet template: it fires nothing",
    };
    // Exactly one match each: a missing report fails, and so does a repeated one. The streamed
    // line tells which report it was.
    for (const char* line : expected)
        EXPECT_EQ(run.Count(line), 1) << line;
    // With no bullet template there is nothing to fire, so Unarmed must not get a muzzle report as
    // well. The text stops before the offset, so a report with whatever value would be caught.
    EXPECT_EQ(run.Count("object 'Unarmed' UnmovableShootEnemy: its muzzle"), 0);
    // The text names no object, so this holds for every shooter in the scene.
    EXPECT_EQ(run.Count("arrestRangePoint"), 0) << "the fixed shooter needs no chase zone";
}

// Walker has two faults at once: arrestRangePoint1 refers to object 2, which is already its
// moveRangePoint1, and arrestRangePoint2 is left out. Both must be reported, so the missing corner
// may not hide the shared one.
TEST_F(EnemyLevelCheck, APatrollingShooterNeedsBothCornersOfItsChaseZoneOfItsOwn) {
    EmbersRun run = Check("NoZone");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.Count("object 'Walker' MovableShootEnemy: arrestRangePoint2 is not set: it never gives chase"),
        1);
    EXPECT_EQ(run.Count("its marker 'Left' (moveRangePoint1) is also its arrestRangePoint1"), 1);
    // This scene does hold a "Player", so the report expected for Lonely in the other scene must
    // stay away here.
    EXPECT_EQ(run.Count("no object named \"Player\""), 0);
}

}  // namespace
}  // namespace embers::test
