/*
 * Converts world positions (y up) to pixels of the target (y down) and draws sprites and textures
 * there through SDL. The camera centre is rounded to whole target pixels once, on construction,
 * and each conversion works from that rounded value, so drawing and the visible area agree.
 * DrawSprite places and culls a sprite, then hands an unrotated one to the device and draws a
 * rotated one itself. DrawTexture takes target pixels as they are.
 */
#include "engine/render/world_painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/render_device.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

namespace {
// Clamped before scaling, since a tint above 1 would otherwise wrap in the byte: 0.5 gives 128,
// and 1.5 gives 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void ApplyTint(SDL_Texture* texture, Color tint) {
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
}

WorldPainter::WorldPainter(RenderDevice& device, int width, int height, float pixelsPerUnit,
                           Vec2 cameraCenter)
    : device_(device),
      width_(width),
      height_(height),
      pixelsPerUnit_(pixelsPerUnit),
      cameraX_(std::round(cameraCenter.x * pixelsPerUnit)),
      cameraY_(std::round(cameraCenter.y * pixelsPerUnit)) {}

// Point and camera are rounded apart, so a still object keeps its place on the grid. At 32 pixels
// per unit, a 640 wide target and the camera at x = 1, world x 2.01 becomes 64 - 32 + 320 = 352.
Vec2 WorldPainter::ToTarget(Vec2 world) const {
    return {std::round(world.x * pixelsPerUnit_) - cameraX_ + width_ / 2.0f,
            height_ / 2.0f - (std::round(world.y * pixelsPerUnit_) - cameraY_)};
}

Vec2 WorldPainter::ToTargetExact(Vec2 world) const {
    return {world.x * pixelsPerUnit_ - cameraX_ + width_ / 2.0f,
            height_ / 2.0f - (world.y * pixelsPerUnit_ - cameraY_)};
}

Vec2 WorldPainter::VisibleMin() const {
    return {(cameraX_ - width_ / 2.0f) / pixelsPerUnit_, (cameraY_ - height_ / 2.0f) / pixelsPerUnit_};
}

Vec2 WorldPainter::VisibleMax() const {
    return {(cameraX_ + width_ / 2.0f) / pixelsPerUnit_, (cameraY_ + height_ / 2.0f) / pixelsPerUnit_};
}

bool WorldPainter::Overlaps(const PixelRect& r) const {
    return r.x < width_ && r.y < height_ && r.x + r.w > 0 && r.y + r.h > 0;
}

void WorldPainter::DrawSprite(const Sprite& sprite, Vec2 position, Vec2 scale, float rotation, Vec2 pivot,
                              bool flipX, bool flipY, Color tint) {
    if (tint.a <= 0 || scale.x == 0 || scale.y == 0) return;
    // Target pixels per sprite pixel: art at 16 per unit on a target at 32 gives 2.
    float unit = pixelsPerUnit_ / sprite.pixelsPerUnit;
    float w = sprite.width * std::fabs(scale.x) * unit;
    float h = sprite.height * std::fabs(scale.y) * unit;
    Vec2 anchor = ToTarget(position);
    // The pivot counts upward but the box is placed by its top edge, hence 1 - pivot.y. Rounded
    // again because the pivot's share can be fractional, as 7.5 for a width of 15.
    PixelRect dest{std::round(anchor.x - pivot.x * w), std::round(anchor.y - (1 - pivot.y) * h), w, h};
    // A rotated sprite may reach beyond its unrotated box; its diagonal bounds it.
    float reach = rotation != 0 ? std::hypot(w, h) : 0;
    PixelRect bounds{dest.x - reach, dest.y - reach, w + 2 * reach, h + 2 * reach};
    if (!Overlaps(bounds)) return;
    // The size came from absolute scales, so a negative scale lives on only here, and it cancels a
    // flip on the same axis.
    bool mirrorX = flipX != (scale.x < 0), mirrorY = flipY != (scale.y < 0);
    if (rotation == 0) {
        // Only the part with visible pixels: the transparent margins of wide backgrounds cost as much
        // to blend as their picture.
        const PixelBox& part = sprite.visible;
        if (part.w <= 0 || part.h <= 0) return;
        float across = w / sprite.width, down = h / sprite.height;
        // Mirroring swaps the margins: in a sprite 20 wide, a part at 3 that is 10 wide starts at
        // 20 - 3 - 10 = 7.
        float left = static_cast<float>(mirrorX ? sprite.width - part.x - part.w : part.x);
        float top = static_cast<float>(mirrorY ? sprite.height - part.y - part.h : part.y);
        device_.DrawSprite(sprite, part,
                           {dest.x + left * across, dest.y + top * down, part.w * across, part.h * down},
                           tint, mirrorX, mirrorY);
        return;
    }
    SDL_Texture* texture = device_.TextureFor(sprite);
    if (!texture) return;
    RenderDevice::Prepare(texture, tint, sprite.opaque);
    SDL_FRect to{dest.x, dest.y, dest.w, dest.h};
    // Measured from the box's own corner, as SDL expects. SDL turns clockwise, so the angle is
    // negated below.
    SDL_FPoint centre{pivot.x * w, (1 - pivot.y) * h};
    int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(device_.Sdl(), texture, nullptr, &to, -rotation, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void WorldPainter::DrawTexture(SDL_Texture* texture, const PixelRect* source, const PixelRect& target,
                               Color tint) {
    if (!texture || !Overlaps(target)) return;
    ApplyTint(texture, tint);
    SDL_Rect src;
    if (source) {
        src = {static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->w),
               static_cast<int>(source->h)};
    }
    SDL_FRect to{target.x, target.y, target.w, target.h};
    SDL_RenderCopyF(device_.Sdl(), texture, source ? &src : nullptr, &to);
}

}  // namespace engine
