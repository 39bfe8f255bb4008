#pragma once
// A rectangle in canvas units: x to the right and y upward from the canvas's bottom-left corner.

#include "engine/core/math.hpp"

namespace engine {

struct UiRect {
    float x = 0;  // left
    float y = 0;  // bottom
    float width = 0;
    float height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
