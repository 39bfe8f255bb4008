#pragma once
// A screen-space canvas: the root of a user-interface tree drawn over the world, unlit. Its area is
// the reference resolution, scaled to fit the 1280x720 frame. Canvases draw in ascending sort order
// (the one made first among equals); within a canvas objects draw in sibling order, depth first, so a
// later sibling covers an earlier one and SetAsLastSibling brings a view to the front.
//
//   {"name": "Canvas", "components": [{"type": "Canvas", "sortOrder": 0}], "children": [...]}

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    int sortOrder = 0;

    // Frame pixels per canvas unit.
    float Scale() const;
    // The canvas's whole area in canvas units (origin bottom left).
    UiRect Area() const;
    // Between canvas units (y up) and logical frame pixels (y down).
    Vec2 ToScreen(Vec2 canvasPoint) const;
    Vec2 FromScreen(Vec2 screenPoint) const;

    static void Reflect(TypeBuilder<Canvas>& t);

protected:
    // Joins the world's canvases while active and enabled.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;
};

}  // namespace engine
