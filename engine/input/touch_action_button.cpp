/*
 * Turns pointer presses on a widget into presses of the action its field names, and tints the
 * graphic while a pointer is down. Awake checks the name, OnPointerDown sends the press and counts
 * the pointer, and OnPointerUp counts it off again.
 */
#include "engine/input/touch_action_button.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input_actions.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
namespace {

// The match is exact, so "Jump" fails; out is left unset then.
bool ParseAction(const std::string& name, PressAction& out) {
    if (name == "jump") {
        out = PressAction::Jump;
    } else if (name == "use") {
        out = PressAction::Use;
    } else if (name == "dash") {
        out = PressAction::Dash;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void TouchActionButton::Reflect(TypeBuilder<TouchActionButton>& t) {
    t.Field("action", &TouchActionButton::action).Field("pressedTint", &TouchActionButton::pressedTint);
}

void TouchActionButton::Awake() {
    PressAction unused;
    valid_ = ParseAction(action, unused);
    if (!valid_) {
        log::Warning("input: " + Owner().Name() + ": TouchActionButton has the unknown action \"" + action +
                     "\" (expected jump, use or dash); the button does nothing");
    }
}

void TouchActionButton::OnDisable() {
    // A release that arrives after this finds a count of zero and is ignored.
    pointers_ = 0;
    ShowHeld(false);
}

void TouchActionButton::OnPointerDown(const PointerEvent& /*e*/) {
    PressAction press;
    if (!valid_ || !ParseAction(action, press)) return;
    Owner().GetWorld().Service<InputActions>().Press(press);
    ++pointers_;
    ShowHeld(true);
}

void TouchActionButton::OnPointerUp(const PointerEvent& /*e*/) {
    if (pointers_ == 0) return;
    // With two fingers down, the first release takes the count from 2 to 1 and the tint stays.
    if (--pointers_ == 0) ShowHeld(false);
}

void TouchActionButton::ShowHeld(bool held) {
    if (Graphic* graphic = Owner().GetComponent<Graphic>()) {
        // White multiplies by one, which leaves the graphic's own colour.
        graphic->SetStateLook(held ? pressedTint : Color{1, 1, 1, 1}, nullptr);
    }
}

}  // namespace engine
