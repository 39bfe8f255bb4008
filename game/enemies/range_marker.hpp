#pragma once
// A marker of an enemy's range: a point in the level (a patrol bound, a corner of the chase zone) that
// the level designer drags in Tiled. Only its world position is used.

#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

namespace embers {

class RangeMarker : public engine::Component {
public:
    engine::Vec3 Position() const { return Owner().Position(); }
};

}  // namespace embers
