#include "engine/physics/detail/contact_tracker.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/step_state.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::detail {
namespace {

// A side of a pair may hear about it while its collider is alive and still in the physics world with
// the registration the pair was seen with.
bool SideCurrent(Collider* collider, uint64_t serial) {
    if (!collider || !collider->IsAlive()) return false;
    const ColliderRecord* record = PhysicsRecordOf(*collider);
    return record && record->serial == serial;
}

// The object's behaviours that handle the event: its kept list of behaviours, without a type test per
// component per event, skipping those known to have no handler for it.
template <class Fn>
void WalkRunnableBehaviours(Collider& own, Behaviour::Callback event, Fn&& fn) {
    const std::vector<Behaviour*>& behaviours = own.Owner().Behaviours();
    // By index: a callback may add components (which join the list from the next event on).
    for (size_t i = 0; i < behaviours.size(); ++i) {
        if (!own.IsAlive()) return;  // destroyed by an earlier callback: its side hears nothing more
        Behaviour* behaviour = behaviours[i];
        if (!behaviour->Handles(event) || !behaviour->IsAlive() || !behaviour->HasStarted() ||
            !behaviour->IsActiveAndEnabled())
            continue;
        fn(*behaviour);
    }
}

// Many objects that take part in a contact have no handler for it (the tile map, a wall): asked first,
// inline, so that their behaviours are not walked at all.
template <class Fn>
void ForEachRunnableBehaviour(Collider& own, Behaviour::Callback event, Fn&& fn) {
    if (own.Owner().MayHandle(static_cast<unsigned>(event))) WalkRunnableBehaviours(own, event, fn);
}

// The other side's rigid body, as Collider::AttachedRigidbody finds it, through the lookup its record
// keeps: a solid contact tells it to every behaviour that hears of it.
Rigidbody2D* AttachedRigidbodyOf(Collider& collider) {
    if (ColliderRecord* record = PhysicsRecordOf(collider)) return record->rigidbody.Get(collider.Owner());
    return collider.AttachedRigidbody();
}

Collision MakeCollision(Collider& own, Collider& other, const ContactData& data, bool ownIsA, bool exiting) {
    Collision c;
    c.otherObject = &other.Owner();
    c.otherCollider = &other;
    c.ownCollider = &own;
    c.otherRigidbody = other.IsAlive() ? AttachedRigidbodyOf(other) : nullptr;
    c.point = data.point;
    c.normal = ownIsA ? -data.normal : data.normal;
    c.relativeVelocity = ownIsA ? data.velocityB - data.velocityA : data.velocityA - data.velocityB;
    c.contactCount = exiting ? 0 : data.pointCount;
    return c;
}

}  // namespace

void ContactTracker::Add(ColliderRecord& x, ColliderRecord& y, bool trigger, const ContactData* data,
                         bool foundByQuery) {
    bool swap = y.id < x.id;
    ColliderRecord& a = swap ? y : x;
    ColliderRecord& b = swap ? x : y;
    TouchingPair pair;
    pair.idA = a.id;
    pair.idB = b.id;
    pair.trigger = trigger;
    pair.a = &a;
    pair.b = &b;
    pair.colliderA = a.collider;
    pair.colliderB = b.collider;
    pair.serialA = a.serial;
    pair.serialB = b.serial;
    pair.handleA = a.collider->Handle();
    pair.handleB = b.collider->Handle();
    pair.ownerA = &a.collider->Owner();
    pair.ownerB = &b.collider->Owner();
    pair.foundByQuery = foundByQuery;
    // Pairs between bodies that Box2D does not collide, found by query; pairs with a trigger kept out of
    // Box2D, between static bodies, come from the sensor system alone. Box2D's contacts carry new contact
    // data every step.
    const bool bothStatic =
        a.body->body->GetType() == b2_staticBody && b.body->body->GetType() == b2_staticBody;
    pair.holdable = foundByQuery || (trigger && (a.body->freeSensor || b.body->freeSensor) && bothStatic);
    pair.order = static_cast<uint32_t>(current_.size());
    if (data) {
        pair.contact = *data;
        if (swap) {
            pair.contact.normal = -data->normal;
            std::swap(pair.contact.velocityA, pair.contact.velocityB);
        }
    }
    current_.push_back(pair);
}

void ContactTracker::GatherStepPairs() {
    // Most steps add only a few pairs, often in order and each once already: they stand as they are.
    bool ordered = true;
    for (size_t n = 1; n < current_.size() && ordered; ++n)
        ordered = current_[n - 1].KeyLess(current_[n]);
    if (ordered) return;
    // Of several contacts of one pair, a real one of this step gives the data, the first in Box2D's order.
    // Sorted by small keys, then gathered in order: the pairs themselves are large to move about.
    sortKeys_.clear();
    for (size_t n = 0; n < current_.size(); ++n) {
        const TouchingPair& p = current_[n];
        sortKeys_.push_back(
            {(static_cast<uint64_t>(static_cast<uint32_t>(p.idA)) << 32) | static_cast<uint32_t>(p.idB),
             (static_cast<uint32_t>(p.trigger) << 31) | (static_cast<uint32_t>(p.carried) << 30) |
                 std::min<uint32_t>(p.order, (1u << 30) - 1),
             static_cast<uint32_t>(n)});
    }
    std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& l, const SortKey& r) {
        if (l.ids != r.ids) return l.ids < r.ids;
        if (l.rank != r.rank) return l.rank < r.rank;
        return l.index < r.index;
    });
    sorted_.clear();
    for (size_t n = 0; n < sortKeys_.size(); ++n) {
        const SortKey& k = sortKeys_[n];
        if (n > 0 && sortKeys_[n - 1].ids == k.ids && (sortKeys_[n - 1].rank >> 31) == (k.rank >> 31))
            continue;
        sorted_.push_back(current_[k.index]);
    }
    current_.swap(sorted_);
    sorted_.clear();
}

void ContactTracker::JudgeStays(TouchingPair& p, uint64_t handlersVersion) {
    // A behaviour of a side's object may handle the stay while it is not yet known to have no handler
    // for it.
    const auto stay = static_cast<unsigned>(p.trigger ? Behaviour::Callback::TriggerStay
                                                      : Behaviour::Callback::CollisionStay);
    p.staysA = IsHandleAlive(p.handleA) && p.ownerA->MayHandle(stay);
    p.staysB = IsHandleAlive(p.handleB) && p.ownerB->MayHandle(stay);
    p.staysJudgedAt = handlersVersion;
}

void ContactTracker::EndStepAndDeliver() {
    GatherStepPairs();
    exitEvents_.clear();
    exits_.clear();
    enters_.clear();
    stays_.clear();
    // Whether a side may hear a pair's stay is judged again only when some object's handlers may have
    // changed. A side judged deaf stays so (handles never come back to life); one judged hearing is
    // asked whether it still lives, unless the pair is held (both sides then are known to).
    const uint64_t handlers = SceneObject::HandlersVersion();
    auto hearsStay = [&](TouchingPair& p, bool bothAlive) {
        if (p.staysJudgedAt != handlers) JudgeStays(p, handlers);
        if (bothAlive) return p.staysA || p.staysB;
        return (p.staysA && IsHandleAlive(p.handleA)) || (p.staysB && IsHandleAlive(p.handleB));
    };
    // A pair not added again goes on as it was (held) if it may be held and neither side died, moved
    // or was rebuilt in this step (all of which mark it moved): its source would find it just as it was.
    // Without the step's moves nothing is held.
    const StepMoves* moves = moves_;
    moves_ = nullptr;
    auto atRest = [moves](ObjectHandle h) { return IsHandleAlive(h) && !moves->Moved(h); };
    // While no pair begins or ends, the pairs that go on are updated where they are; from the first that
    // does, the step's list is made anew. Neither list changes size here, so they are walked through
    // plain pointers.
    TouchingPair* const before = previous_.data();
    const size_t beforeCount = previous_.size();
    TouchingPair* const now = current_.data();
    const size_t nowCount = current_.size();
    next_.clear();
    bool remade = false;
    auto remake = [&](size_t upTo) {
        if (remade) return;
        remade = true;
        next_.insert(next_.end(), before, before + upTo);
    };
    auto keyLess = [](const TouchingPair& l, const TouchingPair& r) { return l.KeyLess(r); };
    // The pairs are ordered by their first collider, and most share it (the tile map, beside which
    // the triggers lie): whether that side is at rest is remembered from the pair before. A handle
    // that was never given is never at rest, as the remembered one starts; without moves, no side is.
    ObjectHandle sideA;
    bool sideAAtRest = false;
    size_t i = 0;
    for (size_t j = 0;; ++j) {
        // The pairs of the step before ahead of this step's next one were not added again: most steps
        // add only a few, so the run between them is found by a binary search and walked without
        // comparing keys.
        const size_t end =
            j < nowCount ? static_cast<size_t>(
                               std::lower_bound(before + i, before + beforeCount, now[j], keyLess) - before)
                         : beforeCount;
        for (; i < end; ++i) {
            TouchingPair& p = before[i];
            if (!(p.handleA == sideA)) {
                sideA = p.handleA;
                sideAAtRest = moves && atRest(sideA);
            }
            if (!(p.holdable && sideAAtRest && atRest(p.handleB))) {
                remake(i);
                exitEvents_.push_back(EventOf(Phase::Exit, p, exits_.size()));
                exits_.push_back(p);
                continue;
            }
            // Most pairs that go on (a trigger beside a tile map) are heard by nobody: no stay is made
            // for them. Judged before the pair is copied on, so that the judgement goes with it.
            const bool heard = hearsStay(p, true);
            if (remade) next_.push_back(p);
            if (heard) stays_.push_back(EventOf(Phase::Stay, p, remade ? next_.size() - 1 : i));
        }
        if (j == nowCount) break;
        if (i == beforeCount || !before[i].SameKey(now[j])) {
            remake(i);
            enters_.push_back(EventOf(Phase::Enter, now[j], next_.size()));
            next_.push_back(now[j]);
            continue;
        }
        TouchingPair& p = now[j];
        const TouchingPair& was = before[i];
        p.enteredA = was.enteredA;
        p.enteredB = was.enteredB;
        // The same colliders (ids are never reused), so the same objects: their judgement holds.
        p.staysA = was.staysA;
        p.staysB = was.staysB;
        p.staysJudgedAt = was.staysJudgedAt;
        const size_t at = remade ? next_.size() : i;
        TouchingPair& kept = remade ? next_.emplace_back(p) : (before[i] = p);
        ++i;
        if (hearsStay(kept, false)) stays_.push_back(EventOf(Phase::Stay, kept, at));
    }
    // The step's pairs are the world's state from now on, so that colliders leaving during the
    // callbacks end exactly the pairs that exist.
    if (remade) previous_.swap(next_);
    next_.clear();
    current_.clear();
    mergedAt_ = listChanges_;

    DeliverAll(exitEvents_);
    DeliverAll(enters_);
    DeliverAll(stays_);
}

void ContactTracker::DeliverAll(const std::vector<Event>& events) {
    for (const Event& e : events) {
        ++depth_;
        Deliver(e);
        --depth_;
        if (!queued_.empty()) FlushExits();
    }
}

const TouchingPair* ContactTracker::Previous(const ColliderRecord& x, const ColliderRecord& y,
                                             bool trigger) const {
    TouchingPair key;
    key.idA = std::min(x.id, y.id);
    key.idB = std::max(x.id, y.id);
    key.trigger = trigger;
    auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                               [](const TouchingPair& l, const TouchingPair& r) { return l.KeyLess(r); });
    return it != previous_.end() && it->SameKey(key) ? &*it : nullptr;
}

ContactTracker::Event ContactTracker::EventOf(Phase phase, const TouchingPair& p, size_t index) {
    return {phase, p.trigger, static_cast<uint32_t>(index), p.idA, p.idB, p.serialA, p.serialB};
}

TouchingPair* ContactTracker::Find(const Event& e) {
    // Colliders left since the merge: the pair is looked up by its key, and must be the same
    // registration of both colliders.
    TouchingPair key;
    key.idA = e.idA;
    key.idB = e.idB;
    key.trigger = e.trigger;
    auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                               [](const TouchingPair& l, const TouchingPair& r) { return l.KeyLess(r); });
    bool live =
        it != previous_.end() && it->SameKey(key) && it->serialA == e.serialA && it->serialB == e.serialB;
    return live ? &*it : nullptr;
}

void ContactTracker::Deliver(const Event& e) {
    // A pair that a callback ended (a collider disabled) has had its exits; its enter or stay is void.
    // A collider destroyed by a callback stays in the world until the end of the frame, so the other
    // side still hears of the contact and then of its end.
    const TouchingPair* found = e.phase == Phase::Exit ? &exits_[e.index] : Live(e);
    if (!found) return;
    // Callbacks may end pairs, which moves the others in the list: what is read after the first one is
    // copied now (the registrations and the kind are in the event).
    Collider* const colliderA = found->colliderA;
    Collider* const colliderB = found->colliderB;
    const ContactData contact = found->contact;
    // A side hears an exit only after it heard the enter.
    const bool hearsA = e.phase != Phase::Exit || found->enteredA;
    const bool hearsB = e.phase != Phase::Exit || found->enteredB;
    using Event = Behaviour::Callback;
    const Event event = e.trigger ? (e.phase == Phase::Enter  ? Event::TriggerEnter
                                     : e.phase == Phase::Stay ? Event::TriggerStay
                                                              : Event::TriggerExit)
                                  : (e.phase == Phase::Enter  ? Event::CollisionEnter
                                     : e.phase == Phase::Stay ? Event::CollisionStay
                                                              : Event::CollisionExit);
    auto deliverTo = [&](Collider& own, Collider& other, bool ownIsA) {
        ForEachRunnableBehaviour(own, event, [&](Behaviour& b) {
            if (e.trigger) {
                if (e.phase == Phase::Enter) b.OnTriggerEnter(other);
                if (e.phase == Phase::Stay) b.OnTriggerStay(other);
                if (e.phase == Phase::Exit) b.OnTriggerExit(other);
                return;
            }
            Collision c = MakeCollision(own, other, contact, ownIsA, e.phase == Phase::Exit);
            if (e.phase == Phase::Enter) b.OnCollisionEnter(c);
            if (e.phase == Phase::Stay) b.OnCollisionStay(c);
            if (e.phase == Phase::Exit) b.OnCollisionExit(c);
        });
    };
    auto markEntered = [&](bool sideA) {
        if (TouchingPair* live = Live(e)) (sideA ? live->enteredA : live->enteredB) = true;
    };
    // A pair in the step's list has both colliders registered as it was seen (a collider that leaves
    // the world ends its pairs at once), so a side of an enter or a stay is current while its collider
    // lives. An exit's pair has left the list: its sides are looked up.
    auto current = [&](Collider* collider, uint64_t serial) {
        return e.phase == Phase::Exit ? SideCurrent(collider, serial) : collider->IsAlive();
    };
    if (hearsA && current(colliderA, e.serialA)) {
        if (e.phase == Phase::Enter) markEntered(true);
        deliverTo(*colliderA, *colliderB, true);
    }
    if (e.phase != Phase::Exit && !Live(e)) return;
    if (hearsB && current(colliderB, e.serialB)) {
        if (e.phase == Phase::Enter) markEntered(false);
        deliverTo(*colliderB, *colliderA, false);
    }
}

void ContactTracker::EndContactsOf(const ColliderRecord& record, bool toOwnSide) {
    ++listChanges_;
    // In place and in order: the pairs stay sorted, and nothing is allocated once the lists have room.
    auto kept = previous_.begin();
    for (auto p = previous_.begin(); p != previous_.end(); ++p) {
        if (p->idA == record.id || p->idB == record.id) {
            queued_.push_back({*p, p->idA == record.id, toOwnSide});
        } else {
            *kept++ = *p;
        }
    }
    previous_.erase(kept, previous_.end());
    // Inside a callback the exits wait until the behaviours of that side have all heard the event they
    // are hearing, so that no behaviour hears an exit before the matching enter.
    if (depth_ == 0) FlushExits();
}

void ContactTracker::FlushExits() {
    ++depth_;
    while (!queued_.empty()) {
        // Exits of colliders that leave during these callbacks queue up for the next round.
        flushing_.clear();
        flushing_.swap(queued_);
        for (const QueuedExit& q : flushing_) {
            const TouchingPair& p = q.pair;
            Collider* leaving = q.leavingIsA ? p.colliderA : p.colliderB;
            Collider* staying = q.leavingIsA ? p.colliderB : p.colliderA;
            uint64_t stayingSerial = q.leavingIsA ? p.serialB : p.serialA;
            bool stayingEntered = q.leavingIsA ? p.enteredB : p.enteredA;
            bool leavingEntered = q.leavingIsA ? p.enteredA : p.enteredB;
            if (stayingEntered && SideCurrent(staying, stayingSerial))
                DeliverExit(p, *staying, *leaving, !q.leavingIsA);
            // The leaving collider has left the world already; it hears its exits only while it lives.
            if (q.toLeavingSide && leavingEntered && leaving->IsAlive())
                DeliverExit(p, *leaving, *staying, q.leavingIsA);
        }
    }
    flushing_.clear();
    --depth_;
}

void ContactTracker::DeliverExit(const TouchingPair& p, Collider& own, Collider& other, bool ownIsA) {
    const auto event = p.trigger ? Behaviour::Callback::TriggerExit : Behaviour::Callback::CollisionExit;
    ForEachRunnableBehaviour(own, event, [&](Behaviour& b) {
        if (p.trigger) {
            b.OnTriggerExit(other);
        } else {
            b.OnCollisionExit(MakeCollision(own, other, p.contact, ownIsA, true));
        }
    });
}

}  // namespace engine::detail
