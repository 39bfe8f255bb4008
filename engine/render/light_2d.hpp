#pragma once
// 2D lights. A scene with an enabled global light is lit: the world is multiplied by a light map of
// the global light plus every point light, so what no light reaches shows in the global light's
// colour. A scene without a global light is drawn fully bright and its point lights have no effect.
// The user interface is drawn afterwards and is never lit. A light is switched off by disabling it.
//
//   {"type": "GlobalLight2D", "color": "#ff8088a0", "intensity": 0.6}
//   {"type": "Light2D", "color": "#ffffc080", "radius": 4, "innerRadius": 0.5, "intensity": 1}

#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class Light2D : public Component {
public:
    Color color{1.0f, 0.85f, 0.6f, 1.0f};
    // Scales the light's colour; 0 is dark.
    float intensity = 1.0f;
    // World units: full strength within `innerRadius`, fading to nothing at `radius`.
    float radius = 4.0f;
    float innerRadius = 0.5f;

    // Limits the light to a polygon in world units (a view cone's fan); empty lights the whole disc.
    // Whatever shapes the light sets it again whenever the shape changes.
    void SetShape(std::span<const Vec2> polygon) { shape_.assign(polygon.begin(), polygon.end()); }
    const std::vector<Vec2>& Shape() const { return shape_; }

    static void Reflect(TypeBuilder<Light2D>& t);

protected:
    // Joins the world's lights while active and enabled.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;

private:
    std::vector<Vec2> shape_;
};

class GlobalLight2D : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;

    static void Reflect(TypeBuilder<GlobalLight2D>& t);

protected:
    // Joins the world's lights while active and enabled.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;
};

}  // namespace engine
