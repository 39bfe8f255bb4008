/*
 * Converts between canvas units and frame pixels by one uniform scale, and enters the canvas in
 * the world's UiSystem while it is enabled.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/render/render_device.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

// The smaller ratio wins, so the whole reference area fits and the other axis gains room. A
// reference of 1920x720 gives min(0.667, 1), and Area is then 1920x1080. An axis of zero or less
// counts as ratio 1, which avoids dividing by it.
float Canvas::Scale() const {
    float sx = referenceResolution.x > 0 ? kLogicalWidth / referenceResolution.x : 1;
    float sy = referenceResolution.y > 0 ? kLogicalHeight / referenceResolution.y : 1;
    return std::min(sx, sy);
}

UiRect Canvas::Area() const {
    float s = Scale();
    return {0, 0, kLogicalWidth / s, kLogicalHeight / s};
}

Vec2 Canvas::ToScreen(Vec2 p) const {
    float s = Scale();
    return {p.x * s, kLogicalHeight - p.y * s};
}

Vec2 Canvas::FromScreen(Vec2 q) const {
    float s = Scale();
    return {q.x / s, (kLogicalHeight - q.y) / s};
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution).Field("sortOrder", &Canvas::sortOrder);
}

void Canvas::OnEnable() {
    Owner().GetWorld().Service<UiSystem>().Register(this);
}

void Canvas::OnDisable() {
    Owner().GetWorld().Service<UiSystem>().Unregister(this);
}

}  // namespace engine
