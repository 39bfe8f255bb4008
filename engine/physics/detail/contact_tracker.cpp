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
void ForEachRunnableBehaviour(Collider& own, Behaviour::Callback event, Fn&& fn) {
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

// Whether a behaviour of the collider's object may handle the event (it has one not yet known to have
// no handler for it).
bool MayHandle(const Collider* collider, Behaviour::Callback event) {
    return collider && collider->IsAlive() && collider->Owner().MayHandle(static_cast<unsigned>(event));
}

// Nothing runs game code while the step's pairs are merged, so what a side wants is the same for all its
// pairs of that merge.
bool SideWantsStay(ColliderRecord& side, const Collider* collider, bool trigger, uint64_t merge) {
    const int kind = trigger ? 0 : 1;
    if (side.staysAsked[kind] != merge) {
        side.staysAsked[kind] = merge;
        side.staysWanted[kind] = MayHandle(
            collider, trigger ? Behaviour::Callback::TriggerStay : Behaviour::Callback::CollisionStay);
    }
    return side.staysWanted[kind];
}

bool WantsStay(const TouchingPair& p, uint64_t merge) {
    return SideWantsStay(*p.a, p.colliderA, p.trigger, merge) ||
           SideWantsStay(*p.b, p.colliderB, p.trigger, merge);
}

Collision MakeCollision(Collider& own, Collider& other, const ContactData& data, bool ownIsA, bool exiting) {
    Collision c;
    c.otherObject = &other.Owner();
    c.otherCollider = &other;
    c.ownCollider = &own;
    c.otherRigidbody = other.IsAlive() ? other.AttachedRigidbody() : nullptr;
    c.point = data.point;
    c.normal = ownIsA ? -data.normal : data.normal;
    c.relativeVelocity = ownIsA ? data.velocityB - data.velocityA : data.velocityA - data.velocityB;
    c.contactCount = exiting ? 0 : data.pointCount;
    return c;
}

bool Resting(const TouchingPair& p, uint64_t step) {
    const uint8_t a = StateInStep(*p.a, step);
    const uint8_t b = StateInStep(*p.b, step);
    if (!(a & b & kAlive)) return false;
    // Pairs between bodies that Box2D does not collide, found by query.
    if (p.foundByQuery) return a & b & kQueriedAtRest;
    // Pairs with a trigger kept out of Box2D come from the sensor system alone.
    if (p.trigger && ((a | b) & kFreeSensor)) return a & b & kStaticAtRest;
    // Box2D's contacts carry new contact data every step.
    return false;
}

}  // namespace

void ContactTracker::HoldResting(uint64_t step) {
    for (TouchingPair& p : previous_)
        p.held = Resting(p, step);
}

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
    pair.foundByQuery = foundByQuery;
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

void ContactTracker::EndStepAndDeliver() {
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

    events_.clear();
    enters_.clear();
    stays_.clear();
    ++merges_;
    // While no pair begins or ends, the pairs that go on are updated where they are; from the first that
    // does, the step's list is made anew.
    next_.clear();
    bool remade = false;
    auto remake = [&](size_t upTo) {
        if (remade) return;
        remade = true;
        next_.insert(next_.end(), previous_.begin(), previous_.begin() + static_cast<std::ptrdiff_t>(upTo));
    };
    size_t i = 0;
    size_t j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i].KeyLess(current_[j]))) {
            TouchingPair& p = previous_[i];
            if (!p.held) {
                remake(i++);
                events_.push_back({Phase::Exit, p});
                continue;
            }
            // Held: it goes on as it was, without having been added again.
            p.held = false;
            if (remade) next_.push_back(p);
            ++i;
            if (WantsStay(p, merges_)) stays_.push_back({Phase::Stay, p});
        } else if (i == previous_.size() || current_[j].KeyLess(previous_[i])) {
            remake(i);
            enters_.push_back({Phase::Enter, current_[j]});
            next_.push_back(current_[j++]);
        } else {
            TouchingPair& p = current_[j++];
            p.enteredA = previous_[i].enteredA;
            p.enteredB = previous_[i].enteredB;
            if (remade) {
                next_.push_back(p);
            } else {
                previous_[i] = p;
            }
            ++i;
            // Most pairs that go on (a trigger beside a tile map) are heard by nobody: no stay is made
            // for them once every behaviour of both objects is known to have no handler.
            if (WantsStay(p, merges_)) stays_.push_back({Phase::Stay, p});
        }
    }
    events_.insert(events_.end(), enters_.begin(), enters_.end());
    events_.insert(events_.end(), stays_.begin(), stays_.end());
    // The step's pairs are the world's state from now on, so that colliders leaving during the
    // callbacks end exactly the pairs that exist.
    if (remade) previous_.swap(next_);
    next_.clear();
    current_.clear();

    // Delivered from a list of its own, whose room is kept for the next step.
    delivering_.swap(events_);
    events_.clear();
    for (const Event& e : delivering_) {
        ++depth_;
        Deliver(e);
        --depth_;
        FlushExits();
    }
    delivering_.clear();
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

TouchingPair* ContactTracker::Live(const TouchingPair& p) {
    auto it = std::lower_bound(previous_.begin(), previous_.end(), p,
                               [](const TouchingPair& l, const TouchingPair& r) { return l.KeyLess(r); });
    bool live =
        it != previous_.end() && it->SameKey(p) && it->serialA == p.serialA && it->serialB == p.serialB;
    return live ? &*it : nullptr;
}

void ContactTracker::Deliver(const Event& e) {
    const TouchingPair& p = e.pair;
    // A pair that a callback ended (a collider disabled) has had its exits; its enter or stay is void.
    // A collider destroyed by a callback stays in the world until the end of the frame, so the other
    // side still hears of the contact and then of its end.
    if (e.phase != Phase::Exit && !Live(p)) return;
    using Event = Behaviour::Callback;
    const Event event = p.trigger ? (e.phase == Phase::Enter  ? Event::TriggerEnter
                                     : e.phase == Phase::Stay ? Event::TriggerStay
                                                              : Event::TriggerExit)
                                  : (e.phase == Phase::Enter  ? Event::CollisionEnter
                                     : e.phase == Phase::Stay ? Event::CollisionStay
                                                              : Event::CollisionExit);
    auto deliverTo = [&](Collider& own, Collider& other, bool ownIsA) {
        ForEachRunnableBehaviour(own, event, [&](Behaviour& b) {
            if (p.trigger) {
                if (e.phase == Phase::Enter) b.OnTriggerEnter(other);
                if (e.phase == Phase::Stay) b.OnTriggerStay(other);
                if (e.phase == Phase::Exit) b.OnTriggerExit(other);
                return;
            }
            Collision c = MakeCollision(own, other, p.contact, ownIsA, e.phase == Phase::Exit);
            if (e.phase == Phase::Enter) b.OnCollisionEnter(c);
            if (e.phase == Phase::Stay) b.OnCollisionStay(c);
            if (e.phase == Phase::Exit) b.OnCollisionExit(c);
        });
    };
    auto markEntered = [&](bool sideA) {
        if (TouchingPair* live = Live(p)) (sideA ? live->enteredA : live->enteredB) = true;
    };
    // A side hears an exit only after it heard the enter.
    bool hearsA = e.phase != Phase::Exit || p.enteredA;
    bool hearsB = e.phase != Phase::Exit || p.enteredB;
    if (hearsA && SideCurrent(p.colliderA, p.serialA)) {
        if (e.phase == Phase::Enter) markEntered(true);
        deliverTo(*p.colliderA, *p.colliderB, true);
    }
    if (e.phase != Phase::Exit && !Live(p)) return;
    if (hearsB && SideCurrent(p.colliderB, p.serialB)) {
        if (e.phase == Phase::Enter) markEntered(false);
        deliverTo(*p.colliderB, *p.colliderA, false);
    }
}

void ContactTracker::EndContactsOf(const ColliderRecord& record, bool toOwnSide) {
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
