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

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

ViewRay CastViewRay(Vec2 origin, float degrees, float radius, unsigned layerMask) {
    float radians = degrees * kDegToRad;
    Vec2 direction{std::cos(radians), std::sin(radians)};
    std::optional<RaycastHit> hit = Physics2D::Raycast(origin, direction, radius, layerMask, false);
    if (!hit) return {0, origin + direction * radius, nullptr, {}};
    return {0, hit->point, hit->collider, hit->normal};
}

std::optional<Vec2> RayBetween(Vec2 origin, float degrees, float radius, const ViewRay& before,
                               const ViewRay& after) {
    float radians = degrees * kDegToRad;
    Vec2 direction{std::cos(radians), std::sin(radians)};
    if (!before.hit && !after.hit) return origin + direction * radius;
    if (!before.hit || before.hit != after.hit) return std::nullopt;
    // One face: the same normal, and both ends on one line across it.
    constexpr float kSame = 1e-4f;
    const Vec2 n = before.normal;
    if (std::abs(n.x - after.normal.x) > kSame || std::abs(n.y - after.normal.y) > kSame) return std::nullopt;
    if (std::abs(Dot(n, after.end - before.end)) > kSame) return std::nullopt;
    const float towards = Dot(n, direction);
    if (towards > -kSame) return std::nullopt;  // along the face or away from it
    const float distance = Dot(n, before.end - origin) / towards;
    if (!(distance >= 0) || distance > radius + kSame) return std::nullopt;
    return origin + direction * distance;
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
    for (float offset : angles) {
        ViewRay ray = CastViewRay(s.origin, start + offset, s.radius, s.layerMask);
        ray.offset = offset;
        rays.push_back(ray);
    }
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
