/*
 * Makes the level mechanisms known to the engine's type registry under one module, each as a pair
 * of a class and a name string. It is a plain run of calls with no state of its own.
 */
#include "game/mechanics/mechanism_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/mechanics/change_jump_force.hpp"
#include "game/mechanics/dark_zone.hpp"
#include "game/mechanics/direction_arrow.hpp"
#include "game/mechanics/effect_move_square.hpp"
#include "game/mechanics/fell_down_trick.hpp"
#include "game/mechanics/left_right_trick.hpp"
#include "game/mechanics/lock_mark.hpp"
#include "game/mechanics/lockable_platform.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"
#include "game/mechanics/period_disappear_trick1.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "game/mechanics/pulley_wheel.hpp"
#include "game/mechanics/spring_board.hpp"
#include "game/mechanics/touch_button.hpp"
#include "game/mechanics/up_down_trick.hpp"

namespace embers {

void RegisterMechanismTypes() {
    // One module handle serves all the calls, so every type lands under the same module name.
    auto registry = engine::TypeRegistry::Instance().Module("Embers");
    // The name is a string apart from the class: renaming the class in C++ leaves the registered
    // name as it was, and editing the string changes it.
    registry.Register<TouchButton>("TouchButton");
    registry.Register<ChangeJumpForce>("ChangeJumpForce");
    registry.Register<PeriodDisappearTrick1>("PeriodDisappearTrick1");
    registry.Register<LeftRightTrick>("LeftRightTrick");
    registry.Register<UpDownTrick>("UpDownTrick");
    registry.Register<EffectMoveSquare>("EffectMoveSquare");
    // The two concrete platforms are registered, not their base LockablePlatform, whose
    // constructor is protected and wants an axis.
    registry.Register<HorizontalLockablePlatform>("HorizontalLockablePlatform");
    registry.Register<VerticalLockablePlatform>("VerticalLockablePlatform");
    registry.Register<NonTimelyMobilePlatform>("NonTimelyMobilePlatform");
    registry.Register<FellDownTrick>("FellDownTrick");
    registry.Register<SpringBoard>("SpringBoard");
    registry.Register<Platformbehaviour>("Platformbehaviour");
    registry.Register<PulleyWheel>("PulleyWheel");
    registry.Register<LockMark>("LockMark");
    registry.Register<DirectionArrow>("DirectionArrow");
    registry.Register<DarkZone>("DarkZone");
}

}  // namespace embers
