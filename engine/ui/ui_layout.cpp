/*
 * Works out rectangles on demand: RectOf climbs to the nearest enabled canvas or the root, then
 * applies LayOut at each level on the way back down. Nothing is stored, so each call walks the
 * chain again.
 */
#include "engine/ui/ui_layout.hpp"

#include "engine/render/render_device.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/world_anchor.hpp"

namespace engine {

Canvas* CanvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas && canvas->Enabled()) return canvas;
    }
    return nullptr;
}

UiRect RectOf(const SceneObject& object) {
    // An enabled canvas ends the climb; a disabled one is laid out like an ordinary object.
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas->Area();
    UiRect parent = object.Parent()
                        ? RectOf(*object.Parent())
                        : UiRect{0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)};
    return LayOut(object, parent);
}

UiRect LayOut(const SceneObject& object, const UiRect& parent) {
    RectTransform* transform = object.GetComponent<RectTransform>();
    UiRect rect = transform ? transform->RectIn(parent) : parent;
    // Applied after the RectTransform, as it moves the finished rectangle; outside a canvas the
    // anchor has no effect.
    if (WorldAnchor* anchor = object.GetComponent<WorldAnchor>(); anchor && anchor->Enabled()) {
        if (const Canvas* canvas = CanvasOf(object))
            rect = anchor->Place(rect, transform ? transform->pivot : Vec2{0.5f, 0.5f}, *canvas);
    }
    return rect;
}

}  // namespace engine
