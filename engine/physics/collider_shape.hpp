#pragma once
// The geometry a collider gives the physics world, in its object's local space (before the object's
// scale, which the physics world applies).

#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct ColliderShape {
    enum class Kind {
        Box,        // centre, size (full width and height), angle in degrees
        Circle,     // centre, radius
        ChainLoop,  // closed outline; solid on the left of each edge (counter-clockwise around solids)
    };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 size;
    float angle = 0;
    float radius = 0;
    std::vector<Vec2> points;
};

}  // namespace engine
