#pragma once
// Drawing into the world pass: the world is drawn at its art's own resolution (32 pixels per unit at
// the default camera, a 640x360 target) and scaled up to the frame afterwards, so every sprite lands
// on the same pixel grid and moves in whole art pixels.

#include "engine/core/math.hpp"
#include "engine/render/pixel_image.hpp"

struct SDL_Texture;

namespace engine {

class RenderDevice;
struct Sprite;

class WorldPainter {
public:
    WorldPainter(RenderDevice& device, int width, int height, float pixelsPerUnit, Vec2 cameraCenter);

    RenderDevice& Device() const { return device_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // World point to target pixel (origin top left, y down), snapped to whole pixels.
    Vec2 ToTarget(Vec2 world) const;
    // The same without snapping the point (outlines that must not wobble by a pixel).
    Vec2 ToTargetExact(Vec2 world) const;
    // The world area the target shows.
    Vec2 VisibleMin() const;
    Vec2 VisibleMax() const;
    bool Overlaps(const PixelRect& rect) const;

    // `pivot` is a fraction of the sprite (0.5, 0.5 is its centre; y counts upward); rotation in
    // degrees counter-clockwise about the pivot.
    void DrawSprite(const Sprite& sprite, Vec2 position, Vec2 scale, float rotation, Vec2 pivot, bool flipX,
                    bool flipY, Color tint);
    // Draws part of a texture to a target rectangle, tinted.
    void DrawTexture(SDL_Texture* texture, const PixelRect* source, const PixelRect& target, Color tint);

private:
    RenderDevice& device_;
    int width_;
    int height_;
    float pixelsPerUnit_;
    float cameraX_;  // camera centre in whole target pixels
    float cameraY_;
};

// Applies a tint to a texture's colour and alpha modulation.
void ApplyTint(SDL_Texture* texture, Color tint);

}  // namespace engine
