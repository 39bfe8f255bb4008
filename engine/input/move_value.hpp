#pragma once
// How move values from different devices are shaped and combined into the one move action.

#include "engine/core/math.hpp"

namespace engine::input {

// -1, 0 or 1 from a pair of opposite digital directions: both held cancel out.
constexpr float DigitalAxis(bool negative, bool positive) {
    return static_cast<float>(positive ? 1 : 0) - static_cast<float>(negative ? 1 : 0);
}

// An analogue stick keeps its magnitude but never exceeds length 1.
Vec2 ClampLength(Vec2 value, float maxLength = 1.0f);

// A stick inside its dead zone reads as released; outside it keeps its raw value (clamped to length 1).
Vec2 ApplyDeadZone(Vec2 stick, float deadZone);

// Each axis clamped to -1..1: a keyboard diagonal stays (1, 1) while two devices pushing the same way do
// not add up beyond full deflection.
Vec2 ClampAxes(Vec2 value);

}  // namespace engine::input
