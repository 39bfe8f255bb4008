#pragma once
// 2D lights. A scene with an enabled global light is lit: the world is multiplied by a light map of
// the global light plus every point light, so what no light reaches shows in the global light's
// colour. A scene without a global light is drawn fully bright and its point lights have no effect.
// The user interface is drawn afterwards and is never lit. A light is switched off by disabling it.
//
//   {"type": "GlobalLight2D", "color": "#ff8088a0", "intensity": 0.6}
//   {"type": "Light2D", "color": "#ffffc080", "radius": 4, "innerRadius": 0.5, "intensity": 1}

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

    static void Reflect(TypeBuilder<Light2D>& t);

protected:
    // Joins the world's lights while active and enabled.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;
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
