#pragma once
// Engine-internal: how a collider stands in the physics step being made, worked out once a step per
// collider: the many pairs of a tile map beside triggers all ask the same of it.

#include <cstdint>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/records.hpp"

namespace engine::detail {

enum StepState : uint8_t {
    kAlive = 1,
    // Static, not moved and not rebuilt: its shapes are where and what they were in the step before.
    kStaticAtRest = 2,
    // Not dynamic, in Box2D's world, not moved and not rebuilt: pairs found by query between such
    // colliders are as they were.
    kQueriedAtRest = 4,
    kFreeSensor = 8,
};

// Asked from when the step's moves are known (after Box2D's step) until its moved flags are cleared,
// while no game code runs; `step` numbers the steps.
inline uint8_t StateInStep(ColliderRecord& record, uint64_t step) {
    if (record.stateStep != step) {
        record.stateStep = step;
        const BodyRecord& body = *record.body;
        const bool still = !body.movedThisStep && !record.rebuiltThisStep;
        const b2BodyType type = body.body->GetType();
        uint8_t state = 0;
        if (record.collider->IsAlive()) state |= kAlive;
        if (still && type == b2_staticBody) state |= kStaticAtRest;
        if (still && type != b2_dynamicBody && !body.freeSensor) state |= kQueriedAtRest;
        if (body.freeSensor) state |= kFreeSensor;
        record.state = state;
    }
    return record.state;
}

}  // namespace engine::detail
