#pragma once
// Places a widget of a screen-space canvas over a point of the world: every layout (each frame's drawing
// and pointer tests) projects `worldPosition` through the main camera and puts the widget's pivot
// there, so the widget stays over that point while the camera moves. The RectTransform still gives the
// widget its size; its anchored position is not used. Without a camera the widget stays where its
// RectTransform puts it.
//
//   {"type": "WorldAnchor", "worldPosition": [12, 3, 0]}

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class Canvas;

class WorldAnchor : public Component {
public:
    Vec3 worldPosition;

    // `laidOut` moved so that the point `pivot` (a fraction of it) lands on the projected position.
    UiRect Place(const UiRect& laidOut, Vec2 pivot, const Canvas& canvas) const;

    static void Reflect(TypeBuilder<WorldAnchor>& t);
};

}  // namespace engine
