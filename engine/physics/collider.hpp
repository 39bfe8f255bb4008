#pragma once
// The base of the 2D colliders. A collider gives its scene object a shape in the physics world: solid,
// or a trigger area that only reports overlaps. It uses the Rigidbody2D on its own object; an object
// with colliders and no Rigidbody2D is static (moved only by code). The collision layer is the
// object's layer (engine/scene/layers.hpp).
//
// Every setting may change at run time, also while in contact: the shape is rebuilt before the next
// physics step, and contacts that end or change kind (solid <-> trigger) are reported then. Disabling or
// destroying a collider ends its contacts at once, with exit callbacks to the other side (and to its
// own side when it is only disabled).

#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/collider_shape.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class Collider;
class Rigidbody2D;
class PhysicsWorld;
namespace detail {
struct ColliderRecord;
// Engine-internal: the physics world's record of a collider, or null while it is not in the world.
ColliderRecord* PhysicsRecordOf(const Collider& collider);
}  // namespace detail

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The Rigidbody2D on the same object, or nullptr (the collider is static).
    Rigidbody2D* AttachedRigidbody() const;

    // The shapes of this collider in the object's local space.
    virtual void BuildShapes(std::vector<ColliderShape>& out) const = 0;
    // Whether a world point lies inside the collider's solid area. Outlines (ChainLoop shapes) only meet
    // what crosses them, so a collider made of outlines answers this for the queries.
    virtual bool ContainsPoint(Vec2 /*world*/) const { return false; }

    // The fields every collider shares; subclasses call this from their Reflect.
    template <class T>
    static void ReflectCollider(TypeBuilder<T>& t) {
        t.Field("isTrigger", &Collider::isTrigger_)
            .Field("offset", &Collider::offset_)
            .Field("friction", &Collider::friction_)
            .Field("bounciness", &Collider::bounciness_);
    }

protected:
    // Asks for the shape to be rebuilt before the next physics step.
    void MarkShapeChanged();
    // When the collider becomes active and enabled: it joins the physics world.
    void OnEnable() override;
    // When it stops being active and enabled: it leaves the physics world and its contacts end.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend detail::ColliderRecord* detail::PhysicsRecordOf(const Collider& collider);
    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
