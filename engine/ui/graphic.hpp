#pragma once
// The base of drawn widgets (images and texts): a colour, and whether the graphic catches pointer input.
// A selectable that uses the graphic as its target tints it, or swaps its sprite, to show its state.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/render/screen_painter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class Graphic : public Component {
public:
    Color color;
    // False lets pointer input pass through this graphic.
    bool raycastTarget = true;

    void SetColor(Color c) { color = c; }
    // `rect` is in frame pixels; `alpha` is the opacity of the groups above; `scale` the canvas's pixels
    // per unit.
    virtual void DrawGraphic(ScreenPainter& painter, const PixelRect& rect, float alpha, float scale) = 0;

    // The look a selectable gives its target: a tint over the colour, and a sprite in place of the own one.
    void SetStateLook(Color tint, std::shared_ptr<const Sprite> sprite);

    template <class T>
    static void ReflectGraphic(TypeBuilder<T>& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

protected:
    Color DrawColor(float alpha) const {
        return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
                color.a * stateTint_.a * alpha};
    }
    Color stateTint_{1, 1, 1, 1};
    std::shared_ptr<const Sprite> stateSprite_;
};

}  // namespace engine
