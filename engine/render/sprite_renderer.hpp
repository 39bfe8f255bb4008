#pragma once
// Draws a sprite at its scene object's position, rotation and scale. An animator on the same object
// shows its frames through it.
//
//   {"type": "SpriteRenderer", "sprite": "Sprites/Player/idle_0", "sortingOrder": 10, "flipX": false,
//    "color": "#ffffffff", "pivot": [0.5, 0]}

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/frame_sink.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class SpriteRenderer : public Component, public WorldDrawable, public AnimationFrameSink {
public:
    AssetRef<Sprite> sprite;
    // Multiplies the sprite's colours; its alpha fades the sprite.
    Color color;
    bool flipX = false;
    bool flipY = false;
    // Hidden sprites stay on their object and keep their settings.
    bool visible = true;
    int sortingOrder = 0;
    // Fraction of the sprite at the object's position; y counts upward (0.5, 0 is the bottom centre).
    Vec2 pivot{0.5f, 0.5f};

    // An unknown path logs a warning (once per path) and leaves the sprite unchanged.
    void SetSprite(std::string_view path);
    void SetSprite(AssetRef<Sprite> ref) { sprite = std::move(ref); }
    void ClearSprite() { sprite = AssetRef<Sprite>(); }
    // The sprite's size in world units, before the object's scale; zero without a sprite.
    Vec2 Size() const;

    int SortingOrder() const override { return sortingOrder; }
    int CreationOrder() const override { return InstanceId(); }
    void DrawInWorld(WorldPainter& painter) override;
    void ShowAnimationFrame(const std::string& spritePath) override { SetSprite(spritePath); }
    int PrepareAnimationFrame(const std::string& spritePath) override;
    void ShowPreparedAnimationFrame(const std::string& spritePath, int prepared) override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

protected:
    // Joins the world's drawables while active and enabled.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;

private:
    // The sprites of the animation frames prepared so far, so that showing one looks nothing up by path.
    struct PreparedFrame {
        std::string path;
        std::shared_ptr<const Sprite> asset;  // null when it failed to load
        uint64_t cacheEpoch = 0;              // of the resource cache it was loaded from
    };
    // Loads the frame's sprite again if the cache may have dropped it since.
    static void Refresh(PreparedFrame& frame);
    // The prepared sprite of a frame; null when `prepared` is not this path's or it failed to load.
    const std::shared_ptr<const Sprite>* Prepared(const std::string& spritePath, int prepared);
    std::vector<PreparedFrame> prepared_;
};

}  // namespace engine
