#pragma once
// Engine-internal: turns the touching pairs of each physics step into enter / stay / exit callbacks on
// the behaviours of both objects, by comparing them with the pairs of the step before.

#include <cstdint>
#include <vector>

#include "engine/physics/detail/contact_data.hpp"

namespace engine {
class Collider;
}

namespace engine::detail {

class StepMoves;

class ContactTracker {
public:
    void BeginStep() { current_.clear(); }
    // Holds the pairs of the previous step that go on unchanged in this one, so that their sources need
    // not add them again: pairs found by query between non-dynamic bodies, and pairs of a trigger kept
    // out of Box2D, whose sides are both alive and at rest (not moved, not rebuilt; static, for the
    // triggers). A step then sorts and merges only the pairs that may have changed. Called after the
    // bodies' moves of the step are known, before the pairs are added; `moves` is read when the step
    // ends, in the same pass over the pairs that compares them (no game code runs in between, so the
    // sides' moves and lives are as they are now).
    void HoldResting(const StepMoves& moves) { moves_ = &moves; }
    // Adds a touching pair seen in this step (several Box2D contacts of one collider pair are merged;
    // the first one added gives the contact data). `data` is null for triggers.
    void Add(ColliderRecord& x, ColliderRecord& y, bool trigger, const ContactData* data, bool foundByQuery);
    // The pair as touching in the previous step, or nullptr.
    const TouchingPair* Previous(const ColliderRecord& x, const ColliderRecord& y, bool trigger) const;
    // Counts a pair of the previous step as touching in this one too, with its last contact.
    void KeepTouching(const TouchingPair& pair) {
        current_.push_back(pair);
        current_.back().carried = true;
    }
    // Compares with the previous step and delivers the callbacks; the step's pairs become the previous.
    void EndStepAndDeliver();
    // A collider leaves the physics world: its pairs end now, with exits to the other side (and to its
    // own side when `toOwnSide`).
    void EndContactsOf(const ColliderRecord& record, bool toOwnSide);
    // The pairs of the last delivered step, ordered.
    const std::vector<TouchingPair>& Touching() const { return previous_; }

private:
    enum class Phase { Enter, Stay, Exit };
    // An exit names its pair in `exits_`; an enter or a stay names its pair in the step's list, where it
    // stays while no collider leaves, and carries the key that finds it again after one did.
    struct Event {
        Phase phase;
        bool trigger;
        uint32_t index;
        int idA;
        int idB;
        uint64_t serialA;
        uint64_t serialB;
    };
    static Event EventOf(Phase phase, const TouchingPair& pair, size_t index);
    void GatherStepPairs();
    // Notes in the pair whether each side's object may hear its stay.
    static void JudgeStays(TouchingPair& pair, uint64_t handlersVersion);
    void DeliverAll(const std::vector<Event>& events);
    void Deliver(const Event& event);
    // Inline: asked up to three times per event, and nearly always answered by the first test.
    TouchingPair* Live(const Event& event) {
        return listChanges_ == mergedAt_ ? &previous_[event.index] : Find(event);
    }
    TouchingPair* Find(const Event& event);
    void DeliverExit(const TouchingPair& pair, Collider& own, Collider& other, bool ownIsA);
    void FlushExits();

    std::vector<TouchingPair> current_;
    const StepMoves* moves_ = nullptr;  // of the step under way, from HoldResting
    // The step's pairs by key (the collider ids; the kind of contact, whether carried, the order added).
    struct SortKey {
        uint64_t ids;
        uint32_t rank;
        uint32_t index;
    };
    std::vector<SortKey> sortKeys_;
    std::vector<TouchingPair> sorted_;
    std::vector<TouchingPair> previous_;
    std::vector<TouchingPair> next_;
    // Counts the changes of the step's list by colliders leaving: while it stays as at the merge, an
    // event's pair is where the merge put it.
    uint64_t listChanges_ = 0;
    uint64_t mergedAt_ = 0;
    // Scratch lists of each step, kept so that a step in steady play allocates nothing. The events are
    // delivered exits first, then enters, then stays, each kind in the pairs' order.
    std::vector<TouchingPair> exits_;
    std::vector<Event> exitEvents_;
    std::vector<Event> enters_;
    std::vector<Event> stays_;
    struct QueuedExit {
        TouchingPair pair;
        bool leavingIsA;
        bool toLeavingSide;
    };
    std::vector<QueuedExit> queued_;
    std::vector<QueuedExit> flushing_;
    int depth_ = 0;  // callbacks under way
};

}  // namespace engine::detail
