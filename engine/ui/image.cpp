#include "engine/ui/image.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_field_codecs.hpp"

namespace engine {

void Image::SetSprite(std::string_view path) {
    if (path.empty()) {
        sprite = AssetRef<Sprite>();
        return;
    }
    AssetRef<Sprite> ref{std::string(path)};
    if (!ref) {
        log::Warning("ui: " + Owner().Name() + ": no sprite \"" + std::string(path) + "\"");
        return;
    }
    sprite = std::move(ref);
}

void Image::DrawGraphic(ScreenPainter& painter, const PixelRect& rect, float alpha, float scale) {
    Color tint = DrawColor(alpha);
    const Sprite* shown = stateSprite_ ? stateSprite_.get() : sprite.Get();
    if (!shown) {
        painter.FillRect(rect, tint);
        return;
    }
    if (border.Any()) {
        painter.DrawNineSlice(*shown, rect, border, borderScale * scale, tint, fillCenter);
        return;
    }
    PixelRect target = rect;
    if (preserveAspect && shown->width > 0 && shown->height > 0) {
        float fit = std::min(rect.w / shown->width, rect.h / shown->height);
        target.w = shown->width * fit;
        target.h = shown->height * fit;
        target.x = rect.x + (rect.w - target.w) / 2;
        target.y = rect.y + (rect.h - target.h) / 2;
    }
    painter.DrawSprite(*shown, target, tint);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    ReflectGraphic(t);
    t.Field("sprite", &Image::sprite)
        .Field("border", &Image::border)
        .Field("borderScale", &Image::borderScale)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
