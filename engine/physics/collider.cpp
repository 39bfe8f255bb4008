/*
 * Ties a collider's settings to the physics world: enabling registers it, disabling unregisters
 * it, and a setter that changes a value marks the shape for rebuilding.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace detail {
ColliderRecord* PhysicsRecordOf(const Collider& collider) {
    return collider.record_;
}
}  // namespace detail

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again, even every step, asks for no rebuild.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

void Collider::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    MarkShapeChanged();
}

void Collider::SetFriction(float friction) {
    if (friction_ == friction) return;
    friction_ = friction;
    MarkShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    if (bounciness_ == bounciness) return;
    bounciness_ = bounciness;
    MarkShapeChanged();
}

Rigidbody2D* Collider::AttachedRigidbody() const {
    return Owner().GetComponent<Rigidbody2D>();
}

void Collider::MarkShapeChanged() {
    // Outside the world `record_` is null, so a setter called before OnEnable just stores its
    // value.
    if (record_) Owner().GetWorld().Service<PhysicsWorld>().MarkChanged(*this);
}

void Collider::OnEnable() {
    Owner().GetWorld().Service<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    // Unregister is reached only while the collider still has a record.
    if (record_) Owner().GetWorld().Service<PhysicsWorld>().Unregister(*this);
}

}  // namespace engine
