#pragma once
// Engine-internal: what the physics world keeps per body and per collider, and how Box2D fixtures point
// back to them.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

class Collider;
class Rigidbody2D;

namespace detail {

struct ColliderRecord;
struct SensorProxy;

// Listens to its object: a move or a change of layer puts it once on the physics world's list of bodies
// to bring up to date.
struct BodyRecord final : SceneObject::ChangeListener {
    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null: the body is static
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    uint64_t syncedVersion = 0;  // the object's TransformVersion the body last agreed with
    Vec2 syncedScale{1, 1};
    b2Vec2 syncedPosition{0, 0};  // the body's place when it last agreed with the object
    float syncedAngle = 0;
    int layer = 0;
    // Moved by code or by its velocity in this step (a static or kinematic body), so its contacts with
    // other non-dynamic bodies must be looked for.
    bool movedThisStep = false;
    // The physics world's move clock when the body last moved or changed layer (0: never since it
    // joined), for watchers of an area.
    uint64_t movedAt = 0;
    // Static and made only of triggers: kept out of the Box2D world (its body disabled there) and paired
    // by the sensor system.
    bool freeSensor = false;
    // Its object lies beyond the physics world's range (warned once); the body stays where it was.
    bool outOfRange = false;
    size_t index = 0;                             // position in the physics world's list
    std::vector<BodyRecord*>* changed = nullptr;  // the physics world's list of bodies to bring up to date
    bool queued = false;                          // on that list

    void ObjectChanged() override {
        if (queued) return;
        queued = true;
        changed->push_back(this);
    }
};

struct ColliderRecord {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    int id = 0;           // the collider's instance id: orders contact pairs
    uint64_t serial = 0;  // unique per registration, so a pair seen before a re-registration is stale
    BodyRecord* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    uint64_t build = 0;  // counts rebuilds: shapes remembered from an older build are gone
    std::vector<SensorProxy*> sensorProxies;  // while its body is a free sensor
    bool dirty = false;
    bool trigger = false;   // as built
    bool outlines = false;  // built with ChainLoop shapes: its insides are asked for by ContainsPoint
    // Its object's rigid body, told to the other side of each solid contact.
    ComponentLookup<Rigidbody2D> rigidbody;
};

inline ColliderRecord* RecordOf(const b2Fixture* fixture) {
    // Box2D 2.4 offers the user data only through a non-const accessor.
    return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Box2D's contact filter: the project's layer collision matrix.
class LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(const uint32_t* masks) : masks_(masks) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool Collide(const ColliderRecord& a, const ColliderRecord& b) const;
    // The layers a collider touches.
    uint32_t MaskOf(const ColliderRecord& a) const;

private:
    const uint32_t* masks_;
};

}  // namespace detail
}  // namespace engine
