/*
 * Turns one pointer's drag into a move value and a handle position. Awake records where the handle
 * rests, OnEnable opens a move source, and OnDisable lets go and closes it. In between, Follow and
 * Release set the value and place the handle, and Report passes the value on. pointer_ holds the
 * id of the pointer that took the stick; drags and releases with another id are ignored.
 */
#include "engine/input/touch_stick.hpp"

#include "engine/input/input_actions.hpp"
#include "engine/input/move_value.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

void TouchStick::Reflect(TypeBuilder<TouchStick>& t) {
    t.Field("radius", &TouchStick::radius)
        .Field("deadZone", &TouchStick::deadZone)
        .Field("handle", &TouchStick::handle);
}

void TouchStick::Awake() {
    if (!handle) handle = Owner().FindInChildren("Handle", /*includeInactive=*/true);
    if (RectTransform* rect = HandleRect()) restAnchored_ = rect->anchoredPosition;
    awake_ = true;
    PlaceHandle({});
}

void TouchStick::OnEnable() {
    source_ = Owner().GetWorld().Service<InputActions>().OpenMoveSource();
    Report();
}

void TouchStick::OnDisable() {
    // The pointer path may never send the release of a widget that was hidden while held.
    Release();
    // Closed after Release, whose Report still needs the open source to send the zero move.
    Owner().GetWorld().Service<InputActions>().CloseMoveSource(source_);
    source_ = 0;
}

void TouchStick::OnPointerDown(const PointerEvent& e) {
    if (Held()) return;  // a second finger on a held stick is ignored
    pointer_ = e.pointerId;
    Follow(e.position);
}

void TouchStick::OnDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) Follow(e.position);
}

void TouchStick::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) Release();
}

RectTransform* TouchStick::HandleRect() const {
    return handle ? handle->GetComponent<RectTransform>() : nullptr;
}

// Works back from where the handle is now: its pivot point less its current offset from rest. A
// pivot at x 130 with an offset of 30 gives a rest point at x 100.
Vec2 TouchStick::RestPoint() const {
    if (!handle) return RectOf(Owner()).Center();
    UiRect now = RectOf(*handle);
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored = restAnchored_;
    if (RectTransform* rect = HandleRect()) {
        pivot = rect->pivot;
        anchored = rect->anchoredPosition;
    }
    Vec2 pivotPoint{now.x + now.width * pivot.x, now.y + now.height * pivot.y};
    return pivotPoint - (anchored - restAnchored_);
}

void TouchStick::Follow(Vec2 canvasPoint) {
    // A zero or negative radius becomes 1, so the division below stays defined.
    float range = radius > 0 ? radius : 1.0f;
    Vec2 offset = input::ClampLength(canvasPoint - RestPoint(), range);
    PlaceHandle(offset);
    Vec2 value = offset / range;
    // Squares are compared, which saves a root: a deflection of 0.1 with a dead zone of 0.2 gives
    // 0.01 < 0.04 and reads as zero, though the handle has moved.
    value_ = value.SqrMagnitude() < deadZone * deadZone ? Vec2{} : value;
    Report();
}

void TouchStick::Release() {
    pointer_ = kNoPointer;
    value_ = {};
    // Before Awake the rest position has not been read, so placing the handle would lose the one
    // it was given.
    if (awake_) PlaceHandle({});
    Report();
}

void TouchStick::PlaceHandle(Vec2 offset) {
    if (!handle) return;
    Vec2 anchored = restAnchored_ + offset;
    if (RectTransform* rect = HandleRect()) rect->anchoredPosition = anchored;
    Vec3 local = handle->LocalPosition();
    handle->SetLocalPosition({anchored.x, anchored.y, local.z});
}

void TouchStick::Report() {
    // A source of 0 means none is open, so nothing is reported while disabled.
    if (source_ != 0) Owner().GetWorld().Service<InputActions>().SetMove(source_, value_);
}

}  // namespace engine
