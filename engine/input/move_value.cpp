/*
 * Shapes raw two-axis input into bounded move values, by length for sticks and per axis for sums.
 */
#include "engine/input/move_value.hpp"

#include <algorithm>

namespace engine::input {

Vec2 ClampLength(Vec2 value, float maxLength) {
    float sqr = value.SqrMagnitude();
    // Zero returns here, before the division; (3, 4) with limit 1 becomes (0.6, 0.8).
    if (sqr <= maxLength * maxLength) return value;
    return value * (maxLength / std::sqrt(sqr));
}

Vec2 ApplyDeadZone(Vec2 stick, float deadZone) {
    if (stick.SqrMagnitude() < deadZone * deadZone) return {};
    return ClampLength(stick);
}

Vec2 ClampAxes(Vec2 value) {
    return {std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)};
}

}  // namespace engine::input
