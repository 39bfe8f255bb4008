/*
 * Turns anchors, pivot, offset and size delta into a rectangle, and solves the same equations
 * backwards for the setters. RectIn is the forward step for a given parent; SetSize and
 * SetPivotPosition each derive one stored field from the current anchors. An object without a
 * parent is laid out against the whole logical frame.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/render/render_device.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

UiRect ParentRect(const SceneObject& object) {
    if (const SceneObject* parent = object.Parent()) return RectOf(*parent);
    return UiRect{0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)};
}

}  // namespace

// With a 1280x720 parent at the origin, both anchors and the pivot at (0.5, 0), position (0, 40)
// and delta (240, 64), the anchors meet at (640, 0), the pivot lands on (640, 40) and the
// rectangle starts at (520, 40).
UiRect RectTransform::RectIn(const UiRect& parent) const {
    Vec2 low = parent.Min() + Mul(anchorMin, parent.Size());
    Vec2 high = parent.Min() + Mul(anchorMax, parent.Size());
    Vec2 size = (high - low) + sizeDelta;
    Vec2 pivotPoint = low + Mul(high - low, pivot) + anchoredPosition;
    Vec2 origin = pivotPoint - Mul(size, pivot);
    return {origin.x, origin.y, size.x, size.y};
}

UiRect RectTransform::Rect() const {
    return RectOf(Owner());
}

void RectTransform::SetSize(Vec2 size) {
    UiRect parent = ParentRect(Owner());
    sizeDelta = size - Mul(anchorMax - anchorMin, parent.Size());
}

void RectTransform::SetPivotPosition(Vec2 canvasPoint) {
    UiRect parent = ParentRect(Owner());
    Vec2 low = parent.Min() + Mul(anchorMin, parent.Size());
    Vec2 high = parent.Min() + Mul(anchorMax, parent.Size());
    anchoredPosition = canvasPoint - (low + Mul(high - low, pivot));
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    UiRect parent = ParentRect(Owner());
    // Must be taken before the anchors change, because the setters below solve against the new
    // ones. An object filling a 1280x720 parent, re-anchored to its centre, ends with a size delta
    // of 1280x720 instead of zero.
    UiRect current = RectIn(parent);
    anchorMin = min;
    anchorMax = max;
    SetSize(current.Size());
    SetPivotPosition(current.Min() + Mul(current.Size(), pivot));
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
