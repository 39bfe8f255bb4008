/*
 * Shows one sprite in the world and lets an animation swap it cheaply. SetSprite loads by path,
 * while PrepareAnimationFrame loads a frame ahead and returns a number that
 * ShowPreparedAnimationFrame later takes together with the path. If the number does not fit or the
 * asset is missing, showing falls back to SetSprite, which does the reporting. Enabling and
 * disabling the component puts it in and out of the world's draw registry.
 */
#include "engine/render/sprite_renderer.hpp"

#include <set>

#include "engine/core/log.hpp"
#include "engine/render/world_painter.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view path) {
    // The same path is tried again when it has no loaded sprite yet.
    if (path == sprite.path && sprite) return;
    if (path.empty()) {
        ClearSprite();
        return;
    }
    std::shared_ptr<const Sprite> asset = resources::Load<Sprite>(path);
    if (!asset) {
        // The set is shared by all renderers, so a path missing on many objects is logged once,
        // with the name of the first.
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

// Returns the frame's index in prepared_, or -1 for an empty path. Preparing a, b and a again
// gives 0, 1 and 0. Entries are not removed, so an index stays good for the renderer's life.
int SpriteRenderer::PrepareAnimationFrame(const std::string& spritePath) {
    if (spritePath.empty()) return -1;
    // Loaded into the shared cache now; a missing sprite is reported when it is shown.
    for (size_t i = 0; i < prepared_.size(); ++i) {
        PreparedFrame& frame = prepared_[i];
        if (frame.path != spritePath) continue;
        Refresh(frame);
        return static_cast<int>(i);
    }
    prepared_.push_back({spritePath, nullptr, 0});
    Refresh(prepared_.back());
    return static_cast<int>(prepared_.size() - 1);
}

void SpriteRenderer::Refresh(PreparedFrame& frame) {
    // Read before loading, so if the epoch moves meanwhile the frame keeps the older number and
    // loads again next time. A frame without an asset is retried on each call.
    const uint64_t epoch = resources::CacheEpoch();
    if (frame.cacheEpoch == epoch && frame.asset) return;
    frame.asset = resources::Load<Sprite>(frame.path);
    frame.cacheEpoch = epoch;
}

// The path is compared as well, so a number belonging to another frame is refused. The pointer
// leads into prepared_ and holds until another frame is added.
const std::shared_ptr<const Sprite>* SpriteRenderer::Prepared(const std::string& spritePath, int prepared) {
    if (prepared < 0 || static_cast<size_t>(prepared) >= prepared_.size()) return nullptr;
    PreparedFrame& frame = prepared_[prepared];
    if (frame.path != spritePath) return nullptr;
    Refresh(frame);
    return frame.asset ? &frame.asset : nullptr;
}

void SpriteRenderer::ShowPreparedAnimationFrame(const std::string& spritePath, int prepared) {
    if (spritePath == sprite.path && sprite) return;
    // What SetSprite would load, kept from when the frame was prepared.
    const std::shared_ptr<const Sprite>* asset = Prepared(spritePath, prepared);
    if (!asset) {
        SetSprite(spritePath);
        return;
    }
    sprite.path.assign(spritePath);
    sprite.asset = *asset;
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
    // These names are the keys of the component's data, so renaming one cuts off data that uses
    // it.
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("visible", &SpriteRenderer::visible)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("pivot", &SpriteRenderer::pivot);
}

void SpriteRenderer::OnEnable() {
    // The registry is given this object's own address, so OnDisable must take out the same
    // pointer.
    DrawRegistry::Add<WorldDrawable>(Owner().GetWorld().Service<DrawRegistry>().drawables, this);
}

void SpriteRenderer::OnDisable() {
    DrawRegistry::Remove<WorldDrawable>(Owner().GetWorld().Service<DrawRegistry>().drawables, this);
}

}  // namespace engine
