#pragma once
// Where a user-interface object sits, relative to its parent's rectangle: the anchors pick two points
// of the parent (fractions of its size), the pivot a point of the object's own rectangle, the anchored
// position moves the pivot away from the anchors, and the size delta is what the object adds to the
// distance between the anchors. With both anchors at the same point the size delta is simply the size;
// with anchors (0, 0) and (1, 1) and a zero delta the object fills its parent.
//
//   {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
//    "anchoredPosition": [0, 40], "sizeDelta": [240, 64]}
//
// The scene object's own position, rotation and scale are not used by the user interface.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // This rectangle in canvas units, for a given parent rectangle.
    UiRect RectIn(const UiRect& parent) const;
    // This rectangle in canvas units, laid out against its parents up to the canvas.
    UiRect Rect() const;
    // Makes the rectangle this size, whatever its anchors.
    void SetSize(Vec2 size);
    // Moves the object so that its pivot lands on a canvas point.
    void SetPivotPosition(Vec2 canvasPoint);
    // Anchors at a point of the parent (both anchors the same) keeping the current rectangle size.
    void SetAnchors(Vec2 min, Vec2 max);

    static void Reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace engine
