#pragma once
// Queries against the physics world of the current scene world. Layer masks have bit (1 << layer) set
// for each layer searched (engine::layers::Mask builds them); triggers are found too unless excluded.

#include <optional>

#include "engine/core/math.hpp"

namespace engine {

class Collider;

struct OverlapHit {
    Collider* collider = nullptr;
    // A point inside both the circle and the collider (on the collider's surface when they only graze):
    // the middle of the overlap along the line from the circle's centre to the collider.
    Vec2 point;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

namespace Physics2D {

inline constexpr unsigned kAllLayers = ~0u;

// The collider nearest to the centre among those overlapping the circle (a circle cast of distance 0);
// ties go to the collider created first.
std::optional<OverlapHit> OverlapCircle(Vec2 center, float radius, unsigned layerMask = kAllLayers,
                                        bool includeTriggers = true);
// The first collider the ray meets within `distance` world units.
std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                  unsigned layerMask = kAllLayers, bool includeTriggers = false);

Vec2 Gravity();
void SetGravity(Vec2 gravity);

}  // namespace Physics2D
}  // namespace engine
