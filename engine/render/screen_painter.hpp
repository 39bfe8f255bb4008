#pragma once
// Drawing on the finished frame in logical pixels (1280x720, origin top left, y down), after the world
// and its lights: the user interface. Nothing here is lit.

#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/world_painter.hpp"

namespace engine {

class RenderDevice;
struct Sprite;

// Sprite pixels kept at their size at each edge of a nine-slice image.
struct SliceBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

enum class TextAlignV { Top, Middle, Bottom };

class ScreenPainter {
public:
    explicit ScreenPainter(RenderDevice& device);

    RenderDevice& Device() const { return device_; }

    void DrawSprite(const Sprite& sprite, const PixelRect& target, Color tint);
    // Turned by `degrees` counter-clockwise about `pivot`, a fraction of the target (y counts upward).
    void DrawSpriteTurned(const Sprite& sprite, const PixelRect& target, Color tint, float degrees,
                          Vec2 pivot);
    // Part of a sprite (in its pixels) stretched to the target.
    void DrawSpriteRegion(const Sprite& sprite, const PixelRect& source, const PixelRect& target, Color tint);
    // Corners keep their size (times `borderScale`), edges stretch one way, the centre both ways.
    void DrawNineSlice(const Sprite& sprite, const PixelRect& target, SliceBorder border, float borderScale,
                       Color tint, bool fillCenter = true);
    void FillRect(const PixelRect& target, Color color);
    void OutlineRect(const PixelRect& target, Color color, float thickness);
    // Text inside a box: lines aligned horizontally by the style, the block vertically by `valign`.
    // Text that does not fit overflows the box. With `visibleBytes` below the text's size only that
    // prefix shows, where it stands in the whole laid-out text.
    void DrawText(std::string_view text, const TextStyle& style, const PixelRect& box, TextAlignV valign,
                  Color color, size_t visibleBytes = std::string_view::npos);

private:
    RenderDevice& device_;
};

}  // namespace engine
