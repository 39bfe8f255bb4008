#pragma once
// A picture in the user interface, stretched to its rectangle; with a border it is drawn as nine
// slices (corners keep their size). Without a sprite it is a plain rectangle of its colour.
//
//   {"type": "Image", "sprite": "Sprites/UI/panel", "border": [12, 12, 12, 12], "color": "#ffffffff"}

#include <string_view>

#include "engine/render/screen_painter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/asset_ref.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    // Sprite pixels at each edge that keep their size; all zero stretches the whole sprite.
    SliceBorder border;
    // Frame pixels per sprite pixel in the borders.
    float borderScale = 1.0f;
    bool fillCenter = true;
    // Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    // An empty path clears the sprite; an unknown one logs a warning and keeps the current sprite.
    void SetSprite(std::string_view path);
    void SetSprite(AssetRef<Sprite> ref) { sprite = std::move(ref); }

    void DrawGraphic(ScreenPainter& painter, const PixelRect& rect, float alpha, float scale) override;

    static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace engine
