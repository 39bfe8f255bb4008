/*
 * Keeps a set of cast rays and cuts from it the outline handed to a Light2D. LateUpdate advances
 * the sweep clock, then Rebuild compares what Wanted describes with the kept cast and recasts only
 * on a difference. ShowFan then picks the rays inside the current opening and closes it with two
 * edge points. cast_, mask_ and rays_ belong together: Edge reads all three, so they must be
 * replaced in one go.
 */
#include "engine/render/view_cone.hpp"

#include <algorithm>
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
    // A sine swing around the rest direction: with sweepAngle 80 and sweepPeriod 4, time 1 gives
    // +40 degrees and time 3 gives -40.
    float sweep = 0;
    if (sweepAngle != 0 && sweepPeriod > 0)
        sweep = sweepAngle / 2 * std::sin(2 * 3.14159265f * sweepTime_ / sweepPeriod);
    return Owner().Rotation() + facing + sweep;
}

unsigned ViewCone::ObstacleMask() const {
    unsigned mask = 0;
    for (const std::string& name : obstacleLayers) {
        int layer = layers::FromName(name);
        // A negative layer is skipped, as shifting by it would be undefined.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

ViewCone::Cast ViewCone::Wanted() const {
    Cast cast;
    cast.origin = Owner().Position().XY();
    // Leaves the sweep out, so a turning cone still compares equal to cast_ and keeps its rays.
    cast.middle = Owner().Rotation() + facing;
    cast.angle = angle;
    cast.radius = radius;
    cast.raySpacing = raySpacing;
    cast.sweepAngle = sweepPeriod > 0 ? std::abs(sweepAngle) : 0;
    // For example, angle 300 with sweepAngle 80 spans 380. The middle then follows Facing, so each
    // turn makes the cast differ and Rebuild recasts.
    if (cast.angle < 360 && Sweep(cast) >= 360) {
        // A sweep that would come round to itself: its rays are cast where the fan is, frame by frame.
        cast.middle = Facing();
        cast.sweepAngle = 0;
    }
    return cast;
}

float ViewCone::Sweep(const Cast& cast) {
    return cast.angle + cast.sweepAngle;
}

void ViewCone::CastRays(const Cast& cast) {
    ViewFanSettings settings;
    settings.origin = cast.origin;
    settings.facing = cast.middle;
    settings.angle = Sweep(cast);
    settings.radius = cast.radius;
    settings.layerMask = mask_;
    settings.raySpacing = cast.raySpacing;
    CastViewRays(settings, scratch_, rays_);
    Vec2 reach{cast.radius, cast.radius};
    watch_.set = false;
    if (!rays_.empty()) Physics2D::WatchSolids(cast.origin - reach, cast.origin + reach, mask_, watch_);
}

Vec2 ViewCone::Edge(float degrees, std::vector<ViewRay>::const_iterator after) const {
    // Interpolating needs a ray on both sides; without them, or when the two don't meet one face,
    // a real ray is cast.
    if (after != rays_.begin() && after != rays_.end()) {
        if (std::optional<Vec2> end = RayBetween(cast_.origin, degrees, cast_.radius, *(after - 1), *after))
            return *end;
    }
    return CastViewRay(cast_.origin, degrees, cast_.radius, mask_).end;
}

void ViewCone::ShowFan(float facingNow) {
    fan_.clear();
    if (!rays_.empty()) {
        const Cast& cast = cast_;
        const bool around = Sweep(cast) >= 360;
        if (!around) fan_.push_back(cast.origin);
        if (around || cast.sweepAngle == 0) {
            for (const ViewRay& ray : rays_)
                fan_.push_back(ray.end);
        } else {
            // The rays between the fan's edges are the sweep's; each edge is where its neighbours say it
            // is, or cast where it is now.
            const float sweepStart = cast.middle - Sweep(cast) / 2;
            // With angle 70, sweepAngle 80 and the cone 40 degrees past the middle, low is 40 - 35
            // + 75 = 80 and high is 150. The clamps absorb rounding at the sweep's ends.
            const float low = std::clamp(facingNow - cast.angle / 2 - sweepStart, 0.0f, Sweep(cast));
            const float high = std::min(low + cast.angle, Sweep(cast));
            // Strictly past low, as the loop stops strictly before high: a ray exactly on an edge
            // isn't added beside the edge's own point.
            auto first =
                std::upper_bound(rays_.begin(), rays_.end(), low,
                                 [](float offset, const ViewRay& ray) { return offset < ray.offset; });
            fan_.push_back(Edge(sweepStart + low, first));
            auto ray = first;
            for (; ray != rays_.end() && ray->offset < high; ++ray)
                fan_.push_back(ray->end);
            fan_.push_back(Edge(sweepStart + high, ray));
        }
    }
    if (Light2D* light = light_.Get()) {
        light->radius = radius;
        light->SetShape(fan_);
    }
}

void ViewCone::Rebuild() {
    Cast wanted = Wanted();
    if (!castValid_ || !(wanted == cast_) || obstacleLayers != castLayers_ ||
        Physics2D::SolidsChanged(watch_)) {
        cast_ = wanted;
        castLayers_ = obstacleLayers;
        mask_ = ObstacleMask();
        castValid_ = true;
        CastRays(cast_);
        // New rays need a new fan even if the facing is unchanged.
        shown_ = false;
    }
    float facingNow = Facing();
    if (shown_ && facingNow == shownFacing_) return;
    shown_ = true;
    shownFacing_ = facingNow;
    ShowFan(facingNow);
}

void ViewCone::LateUpdate() {
    // Wrapping at a full period leaves the sine continuous and keeps the time small.
    if (sweepPeriod > 0) sweepTime_ = std::fmod(sweepTime_ + Time::DeltaTime(), sweepPeriod);
    Rebuild();
}

void ViewCone::OnDisable() {
    if (Light2D* light = light_.Get()) light->SetShape({});
    // Makes the next Rebuild hand the fan over again, though the kept rays may still be valid.
    shown_ = false;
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
