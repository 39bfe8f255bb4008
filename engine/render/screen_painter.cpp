/*
 * Draws images, boxes and text, either straight on the SDL renderer or through the render device.
 * Whole sprites and the pieces of a nine-slice end in DrawSpriteRegion, which hands them to the
 * device, while turned sprites, fills and text call SDL here. The painter keeps nothing but its
 * device reference, so blend mode, draw colour and tint are set again for each use. Calls paint at
 * once in the order they come, so later ones cover earlier ones.
 */
#include "engine/render/screen_painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/render_device.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
namespace {

SDL_FRect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// Clamping comes first so that the cast stays in range: 1.2 gives 255 and -0.1 gives 0. Rounding
// takes 0.5 (127.5) to 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ScreenPainter::ScreenPainter(RenderDevice& device) : device_(device) {}

void ScreenPainter::DrawSprite(const Sprite& sprite, const PixelRect& target, Color tint) {
    DrawSpriteRegion(sprite, {0, 0, static_cast<float>(sprite.width), static_cast<float>(sprite.height)},
                     target, tint);
}

void ScreenPainter::DrawSpriteTurned(const Sprite& sprite, const PixelRect& target, Color tint, float degrees,
                                     Vec2 pivot) {
    if (tint.a <= 0 || target.w <= 0 || target.h <= 0) return;
    SDL_Texture* texture = device_.TextureFor(sprite);
    if (!texture) return;
    // The turned corners uncover what lies below, so this always blends.
    RenderDevice::Prepare(texture, tint, false);
    SDL_FRect to = ToSdl(target);
    // SDL wants the centre in pixels from the target's top left, so the upward y is flipped: pivot
    // (0.5, 0) on a 40x20 target becomes (20, 20), the middle of the bottom edge.
    SDL_FPoint centre{pivot.x * target.w, (1 - pivot.y) * target.h};
    // SDL turns clockwise on a screen whose y points down.
    SDL_RenderCopyExF(device_.Sdl(), texture, nullptr, &to, -degrees, &centre, SDL_FLIP_NONE);
}

void ScreenPainter::DrawSpriteRegion(const Sprite& sprite, const PixelRect& source, const PixelRect& target,
                                     Color tint) {
    // This also drops the empty pieces a nine-slice produces, such as a middle column squeezed to
    // no width.
    if (tint.a <= 0 || target.w <= 0 || target.h <= 0 || source.w <= 0 || source.h <= 0) return;
    device_.DrawSprite(sprite,
                       {static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w),
                        static_cast<int>(source.h)},
                       target, tint);
}

// Cuts both the sprite and the target at four column edges and four row edges, then stretches each
// source cell onto the target cell with the same row and column. Without a border there is nothing
// to cut, and the sprite is drawn whole.
void ScreenPainter::DrawNineSlice(const Sprite& sprite, const PixelRect& target, SliceBorder border,
                                  float borderScale, Color tint, bool fillCenter) {
    if (!border.Any()) {
        DrawSprite(sprite, target, tint);
        return;
    }
    float sw = static_cast<float>(sprite.width), sh = static_cast<float>(sprite.height);
    // Source columns and rows, and the target ones; borders shrink together when the target is too small.
    float srcX[4] = {0, static_cast<float>(border.left), sw - border.right, sw};
    float srcY[4] = {0, static_cast<float>(border.top), sh - border.bottom, sh};
    float left = border.left * borderScale, right = border.right * borderScale;
    float top = border.top * borderScale, bottom = border.bottom * borderScale;
    // Borders of 20 and 40 in a target 30 wide get the factor 0.5 and become 10 and 20, which
    // leaves the middle column no width. The check for a sum above 0 keeps the division valid.
    // Each axis shrinks on its own.
    float fitX = left + right > target.w && left + right > 0 ? target.w / (left + right) : 1;
    float fitY = top + bottom > target.h && top + bottom > 0 ? target.h / (top + bottom) : 1;
    left *= fitX, right *= fitX, top *= fitY, bottom *= fitY;
    float dstX[4] = {target.x, target.x + left, target.x + target.w - right, target.x + target.w};
    float dstY[4] = {target.y, target.y + top, target.y + target.h - bottom, target.y + target.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            PixelRect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            // The edges are rounded, not the sizes, so neighbouring cells share the same edge and
            // leave no seam: edges at 10.4 and 20.6 give a cell from 10 to 21, and the next one
            // starts at 21.
            PixelRect dst{std::round(dstX[col]), std::round(dstY[row]),
                          std::round(dstX[col + 1]) - std::round(dstX[col]),
                          std::round(dstY[row + 1]) - std::round(dstY[row])};
            DrawSpriteRegion(sprite, src, dst, tint);
        }
    }
}

void ScreenPainter::FillRect(const PixelRect& target, Color color) {
    if (color.a <= 0) return;
    SDL_Renderer* r = device_.Sdl();
    // An opaque fill overwrites what lies below, so it can do without blending.
    SDL_SetRenderDrawBlendMode(r, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_FRect to = ToSdl(target);
    SDL_RenderFillRectF(r, &to);
}

// The side strips start below the top strip and end above the bottom one, so a translucent colour
// is not laid twice on the corners. A 100x50 box with thickness 2 gets sides 46 high.
void ScreenPainter::OutlineRect(const PixelRect& t, Color color, float thickness) {
    FillRect({t.x, t.y, t.w, thickness}, color);
    FillRect({t.x, t.y + t.h - thickness, t.w, thickness}, color);
    FillRect({t.x, t.y + thickness, thickness, t.h - 2 * thickness}, color);
    FillRect({t.x + t.w - thickness, t.y + thickness, thickness, t.h - 2 * thickness}, color);
}

void ScreenPainter::DrawText(std::string_view text, const TextStyle& style, const PixelRect& box,
                             TextAlignV valign, Color color, size_t visibleBytes) {
    if (color.a <= 0 || text.empty() || visibleBytes == 0) return;
    const bool whole = visibleBytes >= text.size();
    RevealedText shown;
    if (whole) {
        shown.whole = device_.Text().Render(text, style);
        shown.block = {0, 0, shown.whole.width, shown.whole.height};
    } else {
        shown = device_.Text().Reveal(text, style, visibleBytes);
    }
    const RenderedText& rendered = shown.whole;
    if (!rendered.texture) return;
    float x = box.x;
    // The position comes from the size of the whole text, even when part of it shows, so the words
    // stay put while they are revealed.
    if (style.align == TextAlignH::Center) x = box.x + (box.w - rendered.width) / 2;
    if (style.align == TextAlignH::Right) x = box.x + box.w - rendered.width;
    float y = box.y;
    if (valign == TextAlignV::Middle) y = box.y + (box.h - rendered.height) / 2;
    if (valign == TextAlignV::Bottom) y = box.y + box.h - rendered.height;
    // The texture is drawn in white and shared by each use of the same text and style, whatever
    // the colour, so the colour has to be applied before every draw.
    ApplyTint(rendered.texture, color);
    // Centring can land on half a pixel, which linear filtering would smear: a text 50 wide in a
    // box 101 wide starts at 25.5 and is moved to 26.
    x = std::round(x);
    y = std::round(y);
    // Both parts are cut from the same texture and keep their offset in it, so the partial line
    // falls where the full text would put it.
    for (const TextPart& part : {shown.block, shown.partial}) {
        if (part.Empty()) continue;
        SDL_Rect from{part.x, part.y, part.w, part.h};
        SDL_FRect to{x + part.x, y + part.y, static_cast<float>(part.w), static_cast<float>(part.h)};
        SDL_RenderCopyF(device_.Sdl(), rendered.texture, &from, &to);
    }
}

}  // namespace engine
