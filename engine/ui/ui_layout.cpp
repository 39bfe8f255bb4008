/*
 * Answers which canvas an object belongs to and what rectangle it covers, by walking up its
 * parents.
 */
#include "engine/ui/ui_layout.hpp"

#include "engine/render/render_device.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Canvas* CanvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        Canvas* canvas = o->GetComponent<Canvas>();
        // A disabled canvas is passed over and the search goes on above it.
        if (canvas && canvas->Enabled()) return canvas;
    }
    return nullptr;
}

UiRect RectOf(const SceneObject& object) {
    // An enabled canvas ends the recursion, so the result is in the units of the nearest one.
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas->Area();
    // At the top of the tree the logical screen stands in for a parent.
    UiRect parent = object.Parent()
                        ? RectOf(*object.Parent())
                        : UiRect{0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)};
    if (RectTransform* rect = object.GetComponent<RectTransform>()) return rect->RectIn(parent);
    return parent;
}

}  // namespace engine
