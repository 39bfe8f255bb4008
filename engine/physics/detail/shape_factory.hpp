#pragma once
// Engine-internal: a collider's shapes as Box2D fixtures on its body.

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics/collider_shape.hpp"

namespace engine::detail {

// Box2D asserts that places, angles and sizes are finite. Far short of that they have lost all precision
// anyway; larger ones (a scene nesting huge scales) are kept out of Box2D with a warning.
inline constexpr float kMaxBox2DExtent = 1e9f;
inline bool InBox2DRange(float v) {
    return v >= -kMaxBox2DExtent && v <= kMaxBox2DExtent;
}
inline bool InBox2DRange(b2Vec2 p, float angle) {
    return InBox2DRange(p.x) && InBox2DRange(p.y) && InBox2DRange(angle);
}

// Creates one fixture per usable shape, scaled by the object's scale; shapes too small or degenerate for
// Box2D log one warning naming the object and are left out.
void CreateFixtures(b2Body& body, const std::vector<ColliderShape>& shapes, Vec2 scale,
                    const b2FixtureDef& base, const std::string& objectName, std::vector<b2Fixture*>& out);

}  // namespace engine::detail
