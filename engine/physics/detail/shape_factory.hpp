#pragma once
// Engine-internal: a collider's shapes as Box2D fixtures on its body.

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics/collider_shape.hpp"

namespace engine::detail {

// Creates one fixture per usable shape, scaled by the object's scale; shapes too small or degenerate for
// Box2D log one warning naming the object and are left out.
void CreateFixtures(b2Body& body, const std::vector<ColliderShape>& shapes, Vec2 scale,
                    const b2FixtureDef& base, const std::string& objectName, std::vector<b2Fixture*>& out);

}  // namespace engine::detail
