// `embers --check-scene` on a level whose mechanisms are wired wrong: each fault is named with its object.

#include <gtest/gtest.h>

#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// Runs the real program's scene check on one faulty level and counts the expected messages in its
// output. The level holds one sound blinker and ten objects with something wrong, some with two
// faults. Objects refer to each other by id through $ref, so renumbering one changes the wiring of
// others: the holed button points at id 1 and the ropeless pulley at id 8.
constexpr const char* kFaultyLevel = R"({"kind": "scene", "objects": [
  {"id": 1, "name": "good blinker", "template": "Prefabs/Mechanics/BlinkBlock", "position": [0, 3]},
  {"id": 2, "name": "holed button", "template": "Prefabs/Mechanics/TouchButton", "position": [2, 0],
   "components": [{"type": "TouchButton", "effectObjects": [{"$ref": 1}, 0, {"$ref": 1}]}]},
  {"id": 3, "name": "idle button", "template": "Prefabs/Mechanics/TouchButton", "position": [3, 0]},
  {"id": 4, "name": "lonely updraft", "template": "Prefabs/Mechanics/JumpZone", "position": [4, 0]},
  {"id": 5, "name": "stuck swing", "template": "Prefabs/Mechanics/SwingLeftRight", "position": [6, 0],
   "components": [{"type": "LeftRightTrick", "period": 0}]},
  {"id": 6, "name": "backward lift", "template": "Prefabs/Mechanics/VerticalLockablePlatform",
   "position": [9, 0], "components": [{"type": "VerticalLockablePlatform", "speed": -1}]},
  {"id": 7, "name": "lost platform", "template": "Prefabs/Mechanics/TurningPlatform", "position": [12, 0],
   "components": [{"type": "NonTimelyMobilePlatform", "direction": 7, "canLeft": false, "canUp": false,
                   "canRight": false, "canDown": false}]},
  {"id": 8, "name": "single pulley", "template": "Prefabs/Mechanics/PulleyPlatform", "position": [15, 0]},
  {"id": 9, "name": "ropeless pulley", "position": [18, 0], "components": [
   {"type": "BoxCollider", "size": [3, 0.5]}, {"type": "Platformbehaviour", "adjoinPlatform": {"$ref": 8}}]},
  {"id": 11, "name": "bare blinker", "position": [24, 0], "components": [{"type": "PeriodDisappearTrick1"}]},
  {"id": 10, "name": "loose boulder", "template": "Prefabs/Mechanics/HangingBlock", "position": [21, 3],
   "components": [{"type": "BoxCollider", "offset": [0, -2]}]}
]})";

TEST(MechanismLevelCheck, NamesEveryMechanismWiredWrong) {
    TempDir level;
    level.Write("Scenes/Faulty.json", kFaultyLevel);
    // The level's prefabs come from the shipped content and the scene from the temporary folder,
    // so the program needs both merged under one path. Both locals must live until the run ends.
    OverlayContent content({GameWorld::ShippedContent(), level.Path()});
    EmbersProcess game;
    EmbersRun run = game.Run("", 0, {"--check-scene", "Faulty", "--content", content.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    // Positions in a list count from 0: the holed button's effectObjects are {1, 0, 1}, and the
    // empty entry is reported as number 1. The ropeless pulley is named twice, for its absent rope
    // and because the single pulley does not point back at it.
    for (const char* expected : {
             "holed button的effectObjects第1项为空",
             "idle button的effectObjects为空",
             "lonely updraft没有关联的机关",
             "stuck swing的period必须大于0",
             "backward lift的speed必须大于0",
             "lost platform没有允许的方向",
             "field 'direction': 7 is outside the editor range 0 to 3",
             "single pulley没有配对的滑轮平台",
             "ropeless pulley里找不到名为rope的子对象",
             "ropeless pulley的adjoinPlatform是single pulley，但single pulley的adjoinPlatform不是ropeless "
             "pulley",
             "loose boulder的探测区域应是位于(0, -3)的trigger，现在是位于(0, -2)的trigger",
             "bare blinker上没有SpriteRenderer",
             "bare blinker上没有BoxCollider",
         }) {
        // Exactly one match is required, so a fault reported twice fails just like one that is not
        // reported.
        EXPECT_EQ(run.Count(expected), 1) << expected;
    }
    EXPECT_EQ(run.Count("good blinker"), 0) << "a well-formed mechanism is not reported";
}

}  // namespace
}  // namespace embers::test
