#pragma once
// The outlines of the solid regions of a grid of cells: closed loops that run counter-clockwise around
// solid cells (clockwise around holes), so that the solid lies on the left of every edge, with the
// corners of straight runs merged away. Regions that touch only at a corner get loops of their own.
// Used to give a tile map a collider whose size follows its outline, not its tile count.

#include <functional>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct CellBounds;

// `solid(x, y)` tells whether a cell inside `bounds` is solid; cells outside are not. Corners are in
// cell units: cell (x, y) spans (x, y) to (x + 1, y + 1).
std::vector<std::vector<Vec2>> TraceOutlines(const CellBounds& bounds,
                                             const std::function<bool(int, int)>& solid);

}  // namespace engine
