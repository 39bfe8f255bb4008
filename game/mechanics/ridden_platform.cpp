/*
 * Splits the platform's cycle between two callbacks: contact with the player drives the ride out,
 * while Update handles arrival, the wait and the returns. Setting atAimPosition on arrival stops
 * the ride until the platform is back at its start. Both paths move through MoveToPosition, in the
 * space Start chose by recording hasParent.
 */
#include "game/mechanics/ridden_platform.hpp"

#include "engine/physics/collision.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/time/time.hpp"
#include "game/mechanics/platform_space.hpp"

namespace embers {
namespace {
constexpr const char* kStill = "平台保持不动";
}  // namespace

void RiddenPlatform::Awake() {
    CheckPositive(badSpeed_, Owner(), "speed", speed, kStill);
    CheckPositive(badBaskSpeed_, Owner(), "baskSpeed", baskSpeed, kStill);
}

void RiddenPlatform::Start() {
    hasParent = Owner().Parent() != nullptr;
    startPosition = Position();
}

engine::Vec3 RiddenPlatform::Position() const {
    return PositionIn(Owner(), hasParent);
}

void RiddenPlatform::MoveToPosition(engine::Vec3 target, Pace pace) {
    bool ride = pace == Pace::Ride;
    float moveSpeed = ride ? speed : baskSpeed;
    if (!CheckPositive(ride ? badSpeed_ : badBaskSpeed_, Owner(), ride ? "speed" : "baskSpeed", moveSpeed,
                       kStill)) {
        perMoveDistance = {};
        return;
    }
    engine::Vec3 p = Position();
    engine::Vec3 d = target - p;
    float length = d.Magnitude();
    engine::Vec3 u = length > 1e-5f ? d / length : engine::Vec3{};
    perMoveDistance = u * moveSpeed * engine::Time::DeltaTime();
    // A step longer than the remaining way becomes that way: at speed 2 and a dt of 0.02 the step
    // is 0.04, so with 0.03 left it moves 0.03 and cannot overshoot.
    if (perMoveDistance.Magnitude() > length) perMoveDistance = d;
    SetPositionIn(Owner(), hasParent, p + perMoveDistance);
}

void RiddenPlatform::Update() {
    if (Locked()) return;
    float dt = engine::Time::DeltaTime();
    if (atAimPosition) {
        if (!ReturnsFromTarget()) return;
        // The timer stays at or above backTime during the return, so later frames skip the wait
        // until reaching the start resets it.
        if (timer < backTime) {
            timer += dt;
        } else if (engine::ApproximatelyEqual(Position(), startPosition)) {
            atAimPosition = false;
            timer = 0;
            perMoveDistance = {};
        } else {
            MoveToPosition(startPosition, Pace::Return);
        }
        return;
    }
    // Contact from the side also sets hasPlayer, so a player merely touching the platform holds
    // off this return.
    if (!hasPlayer && ifBackImmidiately && !engine::ApproximatelyEqual(Position(), startPosition)) {
        MoveToPosition(startPosition, Pace::Return);
        return;
    }
    if (engine::ApproximatelyEqual(Position(), Target())) {
        timer = 0;
        atAimPosition = true;
        perMoveDistance = {};
    }
}

void RiddenPlatform::OnCollisionStay(const engine::Collision& collision) {
    if (!collision.otherObject->CompareTag("Player")) return;
    // A downward normal marks the player as standing on top; contacts from the side or below do
    // not drive the platform.
    if (!(collision.normal.y < 0) || atAimPosition || Locked()) return;
    engine::Vec3 before = Owner().Position();
    MoveToPosition(Target(), Pace::Ride);
    // The displacement in the world, whatever the parent's scale or turn.
    engine::Vec3 moved = Owner().Position() - before;
    engine::Physics2D::Carry(*collision.otherObject, moved.XY(), &Owner());
}

void RiddenPlatform::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.otherObject->CompareTag("Player")) hasPlayer = true;
}

void RiddenPlatform::OnCollisionExit(const engine::Collision& collision) {
    if (collision.otherObject->CompareTag("Player")) hasPlayer = false;
}

}  // namespace embers
