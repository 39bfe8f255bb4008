#pragma once
// Engine-internal: contacts between bodies that Box2D never pairs (static or kinematic against static
// or kinematic). Pairs found in an earlier step whose bodies have not moved go on in the tracker; every
// body that moved in this step looks for new ones through the broad phase. The cost follows the moving
// bodies, not the bodies at rest.

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/records.hpp"

namespace engine::detail {

class StaticPairFinder {
public:
    void Find(const b2World& world, const std::vector<BodyRecord*>& moved, const LayerFilter& filter,
              ContactTracker& tracker);
};

}  // namespace engine::detail
