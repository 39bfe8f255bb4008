#pragma once
// A background picture that scrolls slower than the world, for depth. Its scene object's position is
// where the picture's centre sits when the camera is at the origin.
//
//   {"type": "ParallaxBackground", "image": "Sprites/Background/far", "factor": 0.2, "repeatX": true,
//    "sortingOrder": -100}

#include "engine/core/math.hpp"
#include "engine/render/draw_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class ParallaxBackground : public Component, public WorldDrawable {
public:
    AssetRef<Sprite> image;
    // How far the picture moves with the world horizontally: 0 stays fixed on screen (infinitely far),
    // 1 moves like a sprite.
    float factor = 0.5f;
    // The same vertically; 0 keeps the picture filling the view's height however the camera climbs.
    float verticalFactor = 0.0f;
    // Repeats the picture side by side across the whole view.
    bool repeatX = true;
    Color color;
    int sortingOrder = -100;

    int SortingOrder() const override { return sortingOrder; }
    int CreationOrder() const override { return InstanceId(); }
    void DrawInWorld(WorldPainter& painter) override;

    static void Reflect(TypeBuilder<ParallaxBackground>& t);

protected:
    // Joins the world's drawables while active and enabled.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;
};

}  // namespace engine
