#include "engine/render/view_fan.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics2d.hpp"

namespace engine {
namespace {

// How far to either side of a corner the extra rays pass, in degrees: close enough that the shadow
// edge is sharp, far enough that the ray clearly misses (or clearly hits) the corner.
constexpr float kCornerNudge = 0.05f;
constexpr float kMinRaySpacing = 0.1f;

}  // namespace

Vec2 CastViewRay(Vec2 origin, float degrees, float radius, unsigned layerMask) {
    float radians = degrees * kDegToRad;
    Vec2 direction{std::cos(radians), std::sin(radians)};
    std::optional<RaycastHit> hit = Physics2D::Raycast(origin, direction, radius, layerMask, false);
    return hit ? hit->point : origin + direction * radius;
}

void CastViewRays(const ViewFanSettings& s, ViewFanScratch& scratch, std::vector<ViewRay>& rays) {
    rays.clear();
    if (!(s.radius > 0) || !(s.angle > 0) || !std::isfinite(s.radius) || !std::isfinite(s.facing)) return;
    const bool around = s.angle >= 360;
    const float opening = around ? 360.0f : s.angle;
    const float start = s.facing - opening / 2;

    // Angles are offsets from the clockwise edge, in degrees, so sorting them orders the rays.
    std::vector<float>& angles = scratch.angles;
    angles.clear();
    const int steps =
        std::max(1, static_cast<int>(std::ceil(opening / std::max(s.raySpacing, kMinRaySpacing))));
    for (int i = 0; i <= steps; ++i) {
        if (around && i == steps) break;  // 360 is 0 again
        angles.push_back(opening * static_cast<float>(i) / static_cast<float>(steps));
    }
    scratch.corners.clear();
    Physics2D::CollectCorners(s.origin, s.radius, s.layerMask, scratch.corners);
    for (Vec2 corner : scratch.corners) {
        Vec2 to = corner - s.origin;
        if (to.SqrMagnitude() < 1e-8f) continue;
        float offset = std::fmod(std::atan2(to.y, to.x) * kRadToDeg - start, 360.0f);
        if (offset < 0) offset += 360.0f;
        if (!around && offset > opening) continue;
        for (float nudged : {offset - kCornerNudge, offset, offset + kCornerNudge}) {
            if (around) {
                angles.push_back(nudged < 0 ? nudged + 360.0f : nudged >= 360.0f ? nudged - 360.0f : nudged);
            } else if (nudged >= 0 && nudged <= opening) {
                angles.push_back(nudged);
            }
        }
    }
    std::sort(angles.begin(), angles.end());
    for (float offset : angles)
        rays.push_back({offset, CastViewRay(s.origin, start + offset, s.radius, s.layerMask)});
}

void BuildViewFan(const ViewFanSettings& s, ViewFanScratch& scratch, std::vector<Vec2>& fan) {
    fan.clear();
    CastViewRays(s, scratch, scratch.rays);
    if (scratch.rays.empty()) return;
    if (s.angle < 360) fan.push_back(s.origin);
    for (const ViewRay& ray : scratch.rays)
        fan.push_back(ray.end);
}

}  // namespace engine
