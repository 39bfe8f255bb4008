#pragma once
// A 2D rigid body on a scene object: makes the object's colliders move with physics (dynamic), with its
// velocity (kinematic), or only by code (static). Every setting may change at run time. Code that moves
// the object (SetPosition on it or an ancestor) teleports the body before the next physics step; a
// dynamic body keeps its velocity then.

#include "engine/core/math.hpp"
#include "engine/physics/body_type.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType GetBodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    // World units per second; a static body keeps a velocity of 0 whatever it is given.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // A force (continuous, applied over the next step) or an impulse (an instant change of momentum) at
    // the centre of mass; dynamic bodies only.
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

protected:
    // When the body becomes active and enabled: its object's colliders move with it.
    void OnEnable() override;
    // When it stops being active and enabled: its object's colliders become static.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    BodyType bodyType_ = BodyType::Dynamic;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    float mass_ = 1;
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine
