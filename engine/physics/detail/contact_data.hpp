#pragma once
// Engine-internal: one touching pair of colliders in one physics step.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"

namespace engine {
class Collider;
class SceneObject;
namespace detail {

struct ColliderRecord;

struct ContactData {
    Vec2 point;
    Vec2 normal;     // from collider A towards collider B
    Vec2 velocityA;  // of body A at the point
    Vec2 velocityB;
    int pointCount = 0;
};

struct TouchingPair {
    // Ordered by collider instance id: a has the smaller one.
    int idA = 0;
    int idB = 0;
    bool trigger = false;
    ColliderRecord* a = nullptr;  // valid while the step's pairs are gathered
    ColliderRecord* b = nullptr;
    Collider* colliderA = nullptr;  // valid for the frame (colliders are released at its end)
    Collider* colliderB = nullptr;
    uint64_t serialA = 0;  // the registrations the pair was seen with
    uint64_t serialB = 0;
    // The colliders' handles and objects, so that the pairs of a step are judged from the pair and the
    // dense handle table, without a visit to each collider.
    ObjectHandle handleA;
    ObjectHandle handleB;
    SceneObject* ownerA = nullptr;
    SceneObject* ownerB = nullptr;
    ContactData contact;
    bool foundByQuery = false;  // a pair of non-dynamic bodies, which Box2D does not collide
    // Whether each side has heard the enter: a side that never did hears no exit either.
    bool enteredA = false;
    bool enteredB = false;
    bool carried = false;  // kept from the step before (see PhysicsWorld::KeepRiderTouching)
    // Whether the pair may be held at all, as its sides were when it was seen: found by query, or a
    // trigger pair of a free sensor with static bodies only. A side's kind changes only with a move.
    // A held pair goes on unchanged into the next step (see ContactTracker::HoldResting).
    bool holdable = false;
    // Whether each side's object may hear the pair's stay, as judged when SceneObject::HandlersVersion
    // was `staysJudgedAt`: the answer holds while that version stays (a side that died stays deaf).
    // Most pairs that go on are heard by nobody; this spares them a visit to both objects every step.
    bool staysA = false;
    bool staysB = false;
    static constexpr uint64_t kNeverJudged = ~uint64_t{0};
    uint64_t staysJudgedAt = kNeverJudged;
    uint32_t order = 0;  // when it was added in its step

    bool SameKey(const TouchingPair& o) const { return idA == o.idA && idB == o.idB && trigger == o.trigger; }
    bool KeyLess(const TouchingPair& o) const {
        if (idA != o.idA) return idA < o.idA;
        if (idB != o.idB) return idB < o.idB;
        return trigger < o.trigger;
    }
};

}  // namespace detail
}  // namespace engine
