/*
 * Draws an image by the first case that fits: a plain fill without a sprite, nine slices with a
 * border, a turned picture, or a straight one. The tint combines the image's colour, the state
 * tint and the opacity of the groups above.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"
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
    // The state sprite wins over the image's own, which shows again once the state sprite is null.
    const Sprite* shown = stateSprite_ ? stateSprite_.get() : sprite.Get();
    if (!shown) {
        painter.FillRect(rect, tint);
        return;
    }
    // This returns before the steps below, so a bordered image ignores preserveAspect and
    // rotation.
    if (border.Any()) {
        painter.DrawNineSlice(*shown, rect, border, borderScale * scale, tint, fillCenter);
        return;
    }
    PixelRect target = rect;
    if (preserveAspect && shown->width > 0 && shown->height > 0) {
        // The smaller ratio keeps the picture inside: a 100x50 sprite in a 200x200 rectangle gets
        // fit 2, becomes 200x100 and moves down by 50.
        float fit = std::min(rect.w / shown->width, rect.h / shown->height);
        target.w = shown->width * fit;
        target.h = shown->height * fit;
        target.x = rect.x + (rect.w - target.w) / 2;
        target.y = rect.y + (rect.h - target.h) / 2;
    }
    // Widgets are laid out without rotation; a turned image (a pointer, a dial) turns its own picture
    // about its pivot.
    float turn = Owner().Rotation();
    // The remainder makes whole turns such as 360 or 720 count as unturned.
    if (std::fabs(std::remainder(turn, 360.0f)) > 0.001f) {
        const auto* layout = Owner().GetComponent<RectTransform>();
        // The layout's pivot is a fraction of the full rectangle; a picture fitted by
        // preserveAspect may be smaller, so it turns about its own centre.
        Vec2 pivot = layout && !preserveAspect ? layout->pivot : Vec2{0.5f, 0.5f};
        painter.DrawSpriteTurned(*shown, target, tint, turn, pivot);
        return;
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
