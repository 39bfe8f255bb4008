/*
 * Places a picture between the world and the camera according to its factors, and draws it once or
 * as a row of copies wide enough for the view. The view's bounds come from the painter on each
 * draw, so no scroll position is stored.
 */
#include "engine/render/parallax_background.hpp"

#include <cmath>

#include "engine/render/render_device.hpp"
#include "engine/render/world_painter.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

void ParallaxBackground::DrawInWorld(WorldPainter& painter) {
    if (!image) return;
    const SceneObject& object = Owner();
    Vec3 scale = object.LossyScale();
    Vec2 base = object.Position().XY();
    Vec2 camera = (painter.VisibleMin() + painter.VisibleMax()) / 2;
    // With base 0, camera 10 and factor 0.2 the centre is 8, so the picture appears 2 units left
    // of the view's middle.
    Vec2 centre{base.x + camera.x * (1 - factor), base.y + camera.y * (1 - verticalFactor)};
    float width = image->WorldSize().x * std::fabs(scale.x);
    // The copies advance by this width, so at zero the loop below would never end.
    if (width <= 0) return;
    if (!repeatX) {
        painter.DrawSprite(*image.Get(), centre, {scale.x, scale.y}, 0, {0.5f, 0.5f}, false, false, color);
        return;
    }
    // The copy whose span holds the view's left edge, then copies to the right until the view is covered.
    float left = painter.VisibleMin().x;
    // With centre 8, width 10 and left edge 2, floor(-0.1) is -1, so the first copy sits at -2 and
    // spans -7 to 3.
    float first = centre.x + std::floor((left - (centre.x - width / 2)) / width) * width;
    for (float x = first; x - width / 2 < painter.VisibleMax().x; x += width) {
        painter.DrawSprite(*image.Get(), {x, centre.y}, {scale.x, scale.y}, 0, {0.5f, 0.5f}, false, false,
                           color);
    }
}

void ParallaxBackground::Reflect(TypeBuilder<ParallaxBackground>& t) {
    t.Field("image", &ParallaxBackground::image)
        .Field("factor", &ParallaxBackground::factor)
        .Field("verticalFactor", &ParallaxBackground::verticalFactor)
        .Field("repeatX", &ParallaxBackground::repeatX)
        .Field("color", &ParallaxBackground::color)
        .Field("sortingOrder", &ParallaxBackground::sortingOrder);
}

void ParallaxBackground::OnEnable() {
    DrawRegistry::Add<WorldDrawable>(Owner().GetWorld().Service<DrawRegistry>().drawables, this);
}

void ParallaxBackground::OnDisable() {
    DrawRegistry::Remove<WorldDrawable>(Owner().GetWorld().Service<DrawRegistry>().drawables, this);
}

}  // namespace engine
