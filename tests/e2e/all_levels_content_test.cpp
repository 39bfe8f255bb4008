// The four shipped levels together: every kind of mechanism and both shooters appear somewhere, and the
// nine items the achievements count lie in them, each half of the maze map exactly once in the whole game.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/scene/world.hpp"
#include "game/enemies/movable_shoot_enemy.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/mechanics/change_jump_force.hpp"
#include "game/mechanics/dark_zone.hpp"
#include "game/mechanics/effect_move_square.hpp"
#include "game/mechanics/fell_down_trick.hpp"
#include "game/mechanics/game_speed_adjust.hpp"
#include "game/mechanics/left_right_trick.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"
#include "game/mechanics/period_disappear_trick1.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "game/mechanics/spring_board.hpp"
#include "game/mechanics/torch_controller.hpp"
#include "game/mechanics/touch_button.hpp"
#include "game/mechanics/up_down_trick.hpp"
#include "game/player/collect_able.hpp"
#include "tests/support/game_world.hpp"

namespace embers::test {
namespace {

// Wraps the search for one component type in a std::function, so that searches for unrelated types
// share one signature and fit in a single map. T is fixed here; the world is passed at each call.
template <class T>
std::function<size_t(engine::World&)> Count() {
    return [](engine::World& world) { return world.FindObjectsOfType<T>(true).size(); };
}

// Totals are gathered over all four levels first and judged after the loop, since a kind or an
// item may be missing from one level as long as another has it.
TEST(AllLevels, EveryMechanismAndShooterAppearsAndTheCountedItemsLieOnceWhereTheRulesNeedIt) {
    const std::map<std::string, std::function<size_t(engine::World&)>> kinds = {
        {"TouchButton", Count<TouchButton>()},
        {"ChangeJumpForce", Count<ChangeJumpForce>()},
        {"PeriodDisappearTrick1", Count<PeriodDisappearTrick1>()},
        {"LeftRightTrick", Count<LeftRightTrick>()},
        {"UpDownTrick", Count<UpDownTrick>()},
        {"EffectMoveSquare", Count<EffectMoveSquare>()},
        {"HorizontalLockablePlatform", Count<HorizontalLockablePlatform>()},
        {"VerticalLockablePlatform", Count<VerticalLockablePlatform>()},
        {"NonTimelyMobilePlatform", Count<NonTimelyMobilePlatform>()},
        {"FellDownTrick", Count<FellDownTrick>()},
        {"SpringBoard", Count<SpringBoard>()},
        {"Platformbehaviour", Count<Platformbehaviour>()},
        {"GameSpeedAdjust", Count<GameSpeedAdjust>()},
        {"TorchController", Count<TorchController>()},
        {"DarkZone", Count<DarkZone>()},
        {"MovableShootEnemy", Count<MovableShootEnemy>()},
        {"UnmovableShootEnemy", Count<UnmovableShootEnemy>()},
    };
    // The += below makes an entry for each kind even when it adds 0, so a kind that is in no level
    // still reaches the final check with a total of 0 and is named there.
    std::map<std::string, size_t> found;
    std::map<std::string, size_t> items;
    for (const char* level : {"Level1", "Level2", "Level3", "Level4"}) {
        // A new GameWorld for each level keeps one level's objects out of the next one's counts.
        GameWorld game;
        game.Boot(level);
        game.Frames(1);
        ASSERT_NE(game.World().Find("Player"), nullptr) << level;
        for (const auto& [name, count] : kinds)
            found[name] += count(game.World());
        // Counted by the name of the owning object and summed across levels: a left half in Level1
        // and another in Level3 would give 2 and fail the exact check at the end.
        for (CollectAble* item : game.World().FindObjectsOfType<CollectAble>(true))
            ++items[item->Owner().Name()];
    }
    for (const auto& [name, count] : found)
        EXPECT_GT(count, 0u) << name << " appears in no level";
    // A name that was never seen is created with 0 by the lookup and fails here. Duplicates of
    // these seven are allowed.
    for (const char* name : {"firewood", "彼岸的花火", "绝境还生的一跃", "四面无光的皇冠",
                             "妄想突破天际的火光", "想要游泳的小青蛙", "小心身后"})
        EXPECT_GE(items[name], 1u) << name;
    // A half picked up twice before the other would block the whole map for good.
    EXPECT_EQ(items["迷宫中的左半块碎片"], 1u);
    EXPECT_EQ(items["迷宫中的右半块碎片"], 1u);
}

}  // namespace
}  // namespace embers::test
