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
    // Starts a step with the bodies marked moved in it.
    void Begin(const std::vector<BodyRecord*>& moved) {
        for (uint32_t slot : marked_)
            bits_[slot >> 6] &= ~(uint64_t{1} << (slot & 63));
        marked_.clear();
        folded_ = 0;
        for (const BodyRecord* body : moved) {
            for (const auto& record : body->colliders) {
                const uint32_t slot = record->collider->Handle().index;
                if ((slot >> 6) >= bits_.size())
                    bits_.resize(std::max<size_t>((slot >> 6) + 1, 2 * bits_.size()), 0);
                bits_[slot >> 6] |= uint64_t{1} << (slot & 63);
                marked_.push_back(slot);
                folded_ |= FoldBit(record->collider->Handle());
            }
        }
    }
    // Whether the collider's body was marked moved in this step.
    bool Moved(ObjectHandle collider) const {
        const uint32_t word = collider.index >> 6;
        return word < bits_.size() && (bits_[word] >> (collider.index & 63)) & 1;
    }

    // The marked slots folded into one word, a bit each by slot modulo 63: colliders whose folded bits
    // have none in common with it are not marked, known with one test for several of them. The top bit
    // is never set, left to users for marks of their own.
    uint64_t Folded() const { return folded_; }
    static uint64_t FoldBit(ObjectHandle collider) { return uint64_t{1} << (collider.index % 63); }
    static constexpr uint64_t kUnfolded = uint64_t{1} << 63;

private:
    uint64_t folded_ = 0;
    std::vector<uint64_t> bits_;    // by handle slot, a bit each: marked moved in this step
    std::vector<uint32_t> marked_;  // the slots set
};

}  // namespace engine::detail
