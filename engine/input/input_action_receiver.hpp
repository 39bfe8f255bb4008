#pragma once
// What a behaviour implements to hear the player's actions. A PlayerInput on the same scene object calls
// these in the frame's input phase, before any fixed step or Update of that frame.

#include "engine/core/math.hpp"

namespace engine {

class InputActionReceiver {
public:
    virtual ~InputActionReceiver() = default;
    // The move action changed (x right, y up, each axis in -1..1); (0, 0) when every source is released.
    virtual void OnMove(Vec2 /*value*/) {}
    // The jump action was pressed, once per press.
    virtual void OnJump() {}
    // The use action was pressed, once per press.
    virtual void OnUse() {}
    // The dash action was pressed, once per press.
    virtual void OnDash() {}
};

}  // namespace engine
