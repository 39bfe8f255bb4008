/*
 * Moves the platform a share of its range each frame: Swing gives the next x and whether the
 * direction turns, and the player is then shifted by the same displacement. Start records the
 * position both bounds are measured from, and the collision callbacks keep the player reference
 * that Update uses.
 */
#include "game/mechanics/left_right_trick.hpp"

#include "engine/physics/collision.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "game/mechanics/swing_motion.hpp"

namespace embers {
namespace {
constexpr const char* kStill = "平台保持不动";
}  // namespace

void LeftRightTrick::Reflect(engine::TypeBuilder<LeftRightTrick>& t) {
    t.Heading("可调参数")
        .Field("period", &LeftRightTrick::period)
        .Hint("完成一次运动（从左到右/从右到左）的时间")
        .Field("leftDistance", &LeftRightTrick::leftDistance)
        .Hint("左右运动的距离")
        .Field("rightDistance", &LeftRightTrick::rightDistance)
        .Field("isActive", &LeftRightTrick::isActive);
}

void LeftRightTrick::Awake() {
    CheckPositive(badPeriod_, Owner(), "period", period, kStill);
}

void LeftRightTrick::Start() {
    startPosition = Owner().Position();
}

void LeftRightTrick::Update() {
    if (!isActive || !CheckPositive(badPeriod_, Owner(), "period", period, kStill)) return;
    // The whole range takes period seconds: with 1 to each side, a period of 1 and a frame of 0.02
    // s, the step is 2 / 1 * 0.02 = 0.04.
    float step = (leftDistance + rightDistance) / period * engine::Time::DeltaTime();
    engine::Vec3 position = Owner().Position();
    SwingStep next =
        Swing(position.x, startPosition.x - leftDistance, startPosition.x + rightDistance, status, step);
    if (next.turns) status = !status;
    // Measured from what Swing returned, not from the nominal step, so the rider moves exactly as
    // far as the platform.
    perDestination = {next.to - position.x, 0, 0};
    Owner().SetPosition({next.to, position.y, position.z});
    if (engine::SceneObject* rider = player.Get())
        engine::Physics2D::Carry(*rider, perDestination.XY(), &Owner());
}

void LeftRightTrick::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.otherObject->CompareTag("Player")) player = collision.otherObject;
}

void LeftRightTrick::OnCollisionExit(const engine::Collision& collision) {
    if (collision.otherObject->CompareTag("Player")) player = nullptr;
}

}  // namespace embers
