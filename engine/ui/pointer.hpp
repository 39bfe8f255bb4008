#pragma once
// The pointer path of the user interface. Mouse and touch take the same path: each pointer (the mouse,
// each finger, a script) presses, moves and releases at positions on the 1280x720 frame. A press goes
// to the top-most graphic under it that blocks pointer input; the nearest component on that graphic's
// object or above it that implements PointerHandler receives the press and, until release, that
// pointer's drags and its release. Widgets (buttons, sliders, touch controls) implement PointerHandler.

#include "engine/core/math.hpp"

namespace engine {

struct PointerEvent {
    // -1 is the mouse; touches use their finger's id; scripted clicks use -2.
    int pointerId = -1;
    // Canvas units of the receiving widget's canvas (y upward).
    Vec2 position;
    Vec2 pressPosition;
    // Logical frame pixels (origin top left, y down).
    Vec2 screenPosition;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The mouse moved over or off the handler (touches do not hover).
    virtual void OnPointerEnter(const PointerEvent& /*e*/) {}
    virtual void OnPointerExit(const PointerEvent& /*e*/) {}
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    // The pointer that pressed this handler moved.
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    // The pointer that pressed this handler was released, wherever it is.
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    // Released over the same handler that it pressed.
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
};

}  // namespace engine
