#pragma once
// The fan of what can be seen from a point: the area within a radius and an angle, cut short by the
// solid colliders of given layers (tile maps included). Rays go out at even angles across the fan,
// which shapes its arc, and past every obstacle corner inside it, just to either side, so that a
// wall's shadow starts exactly at its corner and even a wall seen edge-on casts one. The rays are cast
// through the physics world's queries, so the fan sees colliders as code left them this frame.

#include <optional>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct ViewFanSettings {
    Vec2 origin;
    float facing = 0;  // degrees counter-clockwise from +x: the middle of the fan
    float angle = 90;  // degrees, the whole opening; 360 or more sees all around
    float radius = 6;  // world units
    unsigned layerMask = ~0u;
    float raySpacing = 2;  // degrees between the even rays that shape the arc
};

// Where one ray of a fan ends; `offset` is its angle in degrees counter-clockwise from the fan's
// clockwise edge.
struct ViewRay {
    float offset = 0;
    Vec2 end;
    const void* hit = nullptr;  // the collider it stopped at, if any, and that collider's normal there
    Vec2 normal;
};

// Scratch storage kept between rebuilds, so that a fan rebuilt every frame allocates nothing once warm.
struct ViewFanScratch {
    std::vector<Vec2> corners;
    std::vector<float> angles;
    std::vector<ViewRay> rays;
};

// Fills `fan` with the polygon, counter-clockwise: the origin (left out when the fan sees all
// around), then where each ray ends, from the fan's clockwise edge to its counter-clockwise one.
void BuildViewFan(const ViewFanSettings& settings, ViewFanScratch& scratch, std::vector<Vec2>& fan);

// The rays BuildViewFan shapes the fan with, from its clockwise edge to the other (none for a fan that
// is empty). A fan that turns within a wider one can take the wider one's rays between its edges: they
// are where its own would be.
void CastViewRays(const ViewFanSettings& settings, ViewFanScratch& scratch, std::vector<ViewRay>& rays);
// One ray from `origin`, `degrees` counter-clockwise from +x (its offset left 0).
ViewRay CastViewRay(Vec2 origin, float degrees, float radius, unsigned layerMask);
// Where a ray between two neighbouring rays of a fan ends, when the two tell without casting it: both
// reached the full radius, or both stopped at the same straight face of one collider. Corners in reach
// have rays of their own, so nothing else lies between neighbours.
std::optional<Vec2> RayBetween(Vec2 origin, float degrees, float radius, const ViewRay& before,
                               const ViewRay& after);

}  // namespace engine
