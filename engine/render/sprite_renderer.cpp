#include "engine/render/sprite_renderer.hpp"

#include <set>

#include "engine/core/log.hpp"
#include "engine/render/world_painter.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view path) {
    if (path == sprite.path && sprite) return;
    if (path.empty()) {
        ClearSprite();
        return;
    }
    std::shared_ptr<const Sprite> asset = resources::Load<Sprite>(path);
    if (!asset) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(path)).second) {
            log::Warning("render: " + Owner().Name() + ": no sprite \"" + std::string(path) + "\"");
        }
        return;
    }
    // The path keeps its room: an animation's frames (cached sprites) change without allocating.
    sprite.path.assign(path);
    sprite.asset = std::move(asset);
}

void SpriteRenderer::PrepareAnimationFrame(const std::string& spritePath) {
    // Loaded into the shared cache (which keeps it); a missing one is reported when it is shown.
    if (!spritePath.empty()) resources::Load<Sprite>(spritePath);
}

Vec2 SpriteRenderer::Size() const {
    return sprite ? sprite->WorldSize() : Vec2{};
}

void SpriteRenderer::DrawInWorld(WorldPainter& painter) {
    if (!visible || !sprite) return;
    const SceneObject& object = Owner();
    Vec3 scale = object.LossyScale();
    painter.DrawSprite(*sprite.Get(), object.Position().XY(), {scale.x, scale.y}, object.Rotation(), pivot,
                       flipX, flipY, color);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("visible", &SpriteRenderer::visible)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("pivot", &SpriteRenderer::pivot);
}

void SpriteRenderer::OnEnable() {
    DrawRegistry::Add<WorldDrawable>(Owner().GetWorld().Service<DrawRegistry>().drawables, this);
}

void SpriteRenderer::OnDisable() {
    DrawRegistry::Remove<WorldDrawable>(Owner().GetWorld().Service<DrawRegistry>().drawables, this);
}

}  // namespace engine
