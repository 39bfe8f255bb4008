#pragma once
// Engine-internal: contacts between bodies that Box2D never pairs (static or kinematic against static
// or kinematic). Pairs found in an earlier step whose bodies have not moved go on in the tracker; every
// body that moved in this step looks for new ones. The cost follows the moving bodies, not the bodies
// at rest.
//
// A moving shape does not walk Box2D's broad phase every step: it keeps the shapes at rest within a
// reach around it, with their boxes in the broad phase, and tests those and the other moving shapes.
// Shapes at rest keep their boxes while no shape is made or destroyed; a shape leaving its reach looks
// again, and so does one that keeps a body which started moving or whose reach a body came to rest in.

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/records.hpp"

namespace engine::detail {

class StaticPairFinder {
public:
    // `shapeChanges` counts the world's fixture changes (see PhysicsWorldIndex).
    void Find(const b2World& world, const std::vector<BodyRecord*>& moved, uint64_t shapeChanges,
              const LayerFilter& filter, ContactTracker& tracker);

private:
    // A shape of the broad phase near a moving one, with its box there.
    struct Near {
        b2AABB box;
        b2FixtureProxy* proxy;
    };
    // One child shape of a moving body.
    struct Mover {
        const BodyRecord* body;
        b2Fixture* fixture;
        int child;
        b2AABB reach;                   // its shape's box lies inside it while `near` holds
        b2FixtureProxy* own = nullptr;  // its own entry in the broad phase
        size_t first = 0;               // its shapes in near_
        size_t count = 0;
    };
    // A moving child shape of this step, with its box.
    struct Job {
        ColliderRecord* record;
        b2Fixture* fixture;
        int child;
        b2AABB box;
        size_t mover;
    };
    // A pair found by a moving shape, before it is given to the tracker.
    struct Found {
        const b2FixtureProxy* proxy;  // the other shape's entry in the broad phase
        ColliderRecord* other;
        bool trigger;
        ContactData data;
    };
    size_t MoverFor(const b2BroadPhase& broadPhase, const ColliderRecord& record, b2Fixture& fixture,
                    int child, const b2AABB& box);
    // The moving bodies changed since the last step: forgets the reaches they make stale.
    void ForgetAroundChanges(const b2BroadPhase& broadPhase);
    void Consider(const ColliderRecord& record, b2Fixture& fixture, int child, const b2FixtureProxy& proxy,
                  const LayerFilter& filter);

    std::vector<Mover> movers_;
    std::vector<Job> jobs_;
    std::vector<Found> found_;
    std::vector<Found> ordered_;  // found_ in the broad phase's order
    std::vector<Near> near_;
    std::vector<const BodyRecord*> moving_;      // the non-dynamic bodies moved in this step, ordered
    std::vector<const BodyRecord*> lastMoving_;  // and in the step before
    std::vector<const BodyRecord*> started_;     // in moving_ alone
    std::vector<const BodyRecord*> stopped_;     // in lastMoving_ alone
    std::vector<b2AABB> restedBoxes_;            // the boxes of the shapes of stopped_
    uint64_t shapeChanges_ = ~uint64_t{0};
    size_t cursor_ = 0;  // where the next mover is looked for first: bodies move in the same order
};

}  // namespace engine::detail
