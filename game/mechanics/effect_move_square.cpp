/*
 * Moves a block along one axis between its start and a target, a step per frame. TakeEffect starts
 * the cycle, Update picks the phase from isEffected, hasArrive and the timer, and both moves
 * shorten their last step to end exactly on the goal.
 */
#include "game/mechanics/effect_move_square.hpp"

#include <cmath>

#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "game/mechanics/platform_space.hpp"

namespace embers {
namespace {
constexpr const char* kStill = "方块保持不动";
}  // namespace

void EffectMoveSquare::Reflect(engine::TypeBuilder<EffectMoveSquare>& t) {
    t.Field("moveDistance", &EffectMoveSquare::moveDistance)
        .Field("moveX", &EffectMoveSquare::moveX)
        .Field("speed", &EffectMoveSquare::speed)
        .Field("ifBack", &EffectMoveSquare::ifBack)
        .Field("BackSpped", &EffectMoveSquare::BackSpped)
        .Field("stayTime", &EffectMoveSquare::stayTime);
}

void EffectMoveSquare::Awake() {
    CheckPositive(badSpeed_, Owner(), "speed", speed, kStill);
    if (ifBack) CheckPositive(badBackSpeed_, Owner(), "BackSpped", BackSpped, kStill);
}

void EffectMoveSquare::Start() {
    hasParent = Owner().Parent() != nullptr;
    // The start is taken in the parent's space if there is one, and later reads and writes use the
    // same choice, so the positions stay comparable.
    startPos = PositionIn(Owner(), hasParent);
    direction = moveDistance > 0 ? 1 : -1;
}

void EffectMoveSquare::TakeEffect() {
    isEffected = true;
    // Without ifBack the arrival stands, so triggering a block that has arrived does nothing more.
    // With it, a block on its way back turns round to the target.
    if (ifBack) hasArrive = false;
    timer = 0;
}

void EffectMoveSquare::Update() {
    if (!isEffected) return;
    if (!hasArrive) {
        MoveToTarget();
    } else if (ifBack) {
        if (timer > stayTime) {
            // Runs on every frame after the wait, also once the block is home, until the next
            // TakeEffect.
            MoveBack();
        } else {
            timer += engine::Time::DeltaTime();
        }
    }
}

void EffectMoveSquare::MoveToTarget() {
    if (!CheckPositive(badSpeed_, Owner(), "speed", speed, kStill)) return;
    float step = speed * engine::Time::DeltaTime();
    engine::Vec3 p = PositionIn(Owner(), hasParent);
    // From start 2 with moveDistance -3 the target is -1. At -0.95 the remainder is 0.05, so a
    // step of 0.1 is cut to -0.05 and the block arrives.
    float remaining = std::fabs(moveDistance + Axis(startPos) - Axis(p));
    float move = step * static_cast<float>(direction);
    if (remaining < step) {
        move = remaining * static_cast<float>(direction);
        hasArrive = true;
    }
    (moveX ? p.x : p.y) += move;
    SetPositionIn(Owner(), hasParent, p);
}

void EffectMoveSquare::MoveBack() {
    if (!CheckPositive(badBackSpeed_, Owner(), "BackSpped", BackSpped, kStill)) return;
    float step = BackSpped * engine::Time::DeltaTime();
    engine::Vec3 p = PositionIn(Owner(), hasParent);
    if (std::fabs(Axis(startPos) - Axis(p)) < step) {
        // Restores the whole start position, not just the moving axis.
        p = startPos;
    } else {
        (moveX ? p.x : p.y) -= step * static_cast<float>(direction);
    }
    SetPositionIn(Owner(), hasParent, p);
}

}  // namespace embers
