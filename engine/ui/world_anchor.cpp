/*
 * Projects a world point through the main camera into canvas units and shifts an already laid-out
 * rectangle there, keeping its size.
 */
#include "engine/ui/world_anchor.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

UiRect WorldAnchor::Place(const UiRect& laidOut, Vec2 pivot, const Canvas& canvas) const {
    const Camera* camera = Camera::Main(Owner().GetWorld());
    if (!camera) return laidOut;
    Vec2 point = canvas.FromScreen(camera->WorldToScreen(worldPosition.XY()));
    // With width 100 and pivot.x 0.5, the left edge lands 50 units left of the point.
    return {point.x - laidOut.width * pivot.x, point.y - laidOut.height * pivot.y, laidOut.width,
            laidOut.height};
}

void WorldAnchor::Reflect(TypeBuilder<WorldAnchor>& t) {
    t.Field("worldPosition", &WorldAnchor::worldPosition);
}

}  // namespace engine
