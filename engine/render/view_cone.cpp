#include "engine/render/view_cone.hpp"

#include <cmath>

#include "engine/render/light_2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"

namespace engine {

void ViewCone::Awake() {
    Light2D* light = GetComponent<Light2D>();
    if (!light) light = Owner().AddComponent<Light2D>();
    light_ = light;
}

float ViewCone::Facing() const {
    float sweep = 0;
    if (sweepAngle != 0 && sweepPeriod > 0)
        sweep = sweepAngle / 2 * std::sin(2 * 3.14159265f * sweepTime_ / sweepPeriod);
    return Owner().Rotation() + facing + sweep;
}

void ViewCone::Rebuild() {
    unsigned mask = 0;
    for (const std::string& name : obstacleLayers) {
        int layer = layers::FromName(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    ViewFanSettings settings;
    settings.origin = Owner().Position().XY();
    settings.facing = Facing();
    settings.angle = angle;
    settings.radius = radius;
    settings.layerMask = mask;
    settings.raySpacing = raySpacing;
    BuildViewFan(settings, scratch_, fan_);
    if (Light2D* light = light_.Get()) {
        light->radius = radius;
        light->SetShape(fan_);
    }
}

void ViewCone::LateUpdate() {
    if (sweepPeriod > 0) sweepTime_ = std::fmod(sweepTime_ + Time::DeltaTime(), sweepPeriod);
    Rebuild();
}

void ViewCone::OnDisable() {
    if (Light2D* light = light_.Get()) light->SetShape({});
}

void ViewCone::Reflect(TypeBuilder<ViewCone>& t) {
    t.Field("radius", &ViewCone::radius)
        .Field("angle", &ViewCone::angle)
        .Field("facing", &ViewCone::facing)
        .Field("obstacleLayers", &ViewCone::obstacleLayers)
        .Field("raySpacing", &ViewCone::raySpacing)
        .Field("sweepAngle", &ViewCone::sweepAngle)
        .Field("sweepPeriod", &ViewCone::sweepPeriod);
}

}  // namespace engine
