#pragma once
// Engine-internal: which colliders may have changed in the physics step being made. Every body moved
// (by code or by its velocity, for a non-dynamic one), rebuilt, or changed in kind or layer is marked
// moved; the pairs of a step and the sensors' partners ask this list by the colliders' handle slots,
// which lie close together, instead of visiting each collider.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/records.hpp"

namespace engine::detail {

class StepMoves {
public:
    // Starts step `step` (numbered from 1) with the bodies marked moved in it.
    void Begin(uint64_t step, const std::vector<BodyRecord*>& moved) {
        step_ = step;
        for (const BodyRecord* body : moved) {
            for (const auto& record : body->colliders) {
                const uint32_t slot = record->collider->Handle().index;
                if (slot >= steps_.size()) steps_.resize(std::max<size_t>(slot + 1, 2 * steps_.size()), 0);
                steps_[slot] = step;
            }
        }
    }
    // Whether the collider's body was marked moved in this step.
    bool Moved(ObjectHandle collider) const {
        return collider.index < steps_.size() && steps_[collider.index] == step_;
    }

private:
    uint64_t step_ = 0;
    std::vector<uint64_t> steps_;  // by handle slot: the last step the collider's body was marked moved
};

}  // namespace engine::detail
