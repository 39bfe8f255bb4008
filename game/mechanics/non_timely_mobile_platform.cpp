/*
 * Chooses the target that the ridden-platform base is given through Target, and turns it to
 * another direction on request. The direction and the four can flags are the input; aimPosition is
 * the result, worked out at the start and again after each successful turn.
 */
#include "game/mechanics/non_timely_mobile_platform.hpp"

#include "engine/scene/type_registry.hpp"

namespace embers {

void NonTimelyMobilePlatform::Reflect(engine::TypeBuilder<NonTimelyMobilePlatform>& t) {
    t.Field("speed", &NonTimelyMobilePlatform::speed)
        .Field("moveDistance", &NonTimelyMobilePlatform::moveDistance)
        .Field("direction", &NonTimelyMobilePlatform::direction)
        .Range(0, 3)
        .Hint("0: left, 1: up, 2: right, 3: down")
        .Field("canLeft", &NonTimelyMobilePlatform::canLeft)
        .Field("canUp", &NonTimelyMobilePlatform::canUp)
        .Field("canRight", &NonTimelyMobilePlatform::canRight)
        .Field("canDown", &NonTimelyMobilePlatform::canDown)
        .Field("anticlockwiseDirection", &NonTimelyMobilePlatform::anticlockwiseDirection)
        .Field("ifBackImmidiately", &NonTimelyMobilePlatform::ifBackImmidiately)
        .Field("backTime", &NonTimelyMobilePlatform::backTime)
        .Field("baskSpeed", &NonTimelyMobilePlatform::baskSpeed);
}

void NonTimelyMobilePlatform::Awake() {
    RiddenPlatform::Awake();
    // Reported at load rather than at the first turn; ChangeDirection shares the same OnceWarning,
    // so the line is logged once in all.
    if (!canLeft && !canUp && !canRight && !canDown) WarnNoDirection();
}

void NonTimelyMobilePlatform::Start() {
    RiddenPlatform::Start();
    // The aim is measured from the inherited startPosition, so it is worked out after the base's
    // own Start.
    SetAimPosition();
}

bool NonTimelyMobilePlatform::Allowed(int candidate) const {
    switch (candidate) {
        case 0:
            return canLeft;
        case 1:
            return canUp;
        case 2:
            return canRight;
        case 3:
            return canDown;
        default:
            // Numbers outside 0..3 count as not allowed.
            return false;
    }
}

bool NonTimelyMobilePlatform::CheckDirection() const {
    return Allowed(direction);
}

void NonTimelyMobilePlatform::ChangeDirection() {
    // Wrapping into 0..3 brings any direction, also one outside that range, round the four directions;
    // four tries visit each of them once.
    int step = anticlockwiseDirection ? 3 : 1;
    // In C++ the remainder keeps the sign: -1 % 4 is -1, and adding 4 before the second remainder
    // gives 3. A direction of 6 becomes 2.
    int candidate = (direction % 4 + 4) % 4;
    for (int tries = 0; tries < 4; ++tries) {
        // Adding 3 modulo 4 is one step back: from 0 the order is 1, 2, 3 clockwise and 3, 2, 1
        // anticlockwise. The fourth try is the current direction, so a platform allowed only that
        // one keeps it without a warning.
        candidate = (candidate + step) % 4;
        if (Allowed(candidate)) {
            direction = candidate;
            SetAimPosition();
            return;
        }
    }
    WarnNoDirection();
}

void NonTimelyMobilePlatform::WarnNoDirection() {
    noDirection_.Warn(Owner().Name() + "没有允许的方向，转向时保持原方向");
}

void NonTimelyMobilePlatform::SetAimPosition() {
    // Measured from the start, not from where the platform is now. With a start of (5, 1) and
    // moveDistance 2, direction 3 aims at (5, -1).
    aimPosition = startPosition;
    switch (direction) {
        case 0:
            aimPosition.x -= moveDistance;
            break;
        case 1:
            aimPosition.y += moveDistance;
            break;
        case 2:
            aimPosition.x += moveDistance;
            break;
        case 3:
            aimPosition.y -= moveDistance;
            break;
        default:
            break;
    }
}

}  // namespace embers
