/*
 * Keeps a rigid body's settings and hands them to its Box2D body while it has one. record_ decides
 * which: when null, setters only store their value; when set, velocities go to the live body and
 * other settings are applied through PhysicsWorld. Enabling registers the component there and
 * disabling unregisters it.
 */
#include "engine/physics/rigidbody2d.hpp"

#include "engine/physics/detail/records.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType_ = type;
    if (record_) Owner().GetWorld().Service<PhysicsWorld>().ApplyBodySettings(*this);
}

// Gravity and collisions change the live velocity, while velocity_ keeps the value last set, so
// the body is asked first.
Vec2 Rigidbody2D::Velocity() const {
    return record_ ? detail::FromB2(record_->body->GetLinearVelocity()) : velocity_;
}

// Static bodies stand still whatever Box2D body carries them.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (record_ && bodyType_ != BodyType::Static) record_->body->SetLinearVelocity(detail::ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return record_ ? record_->body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

// Box2D counts in radians: 180 degrees per second reaches the body as about 3.14.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (record_ && bodyType_ != BodyType::Static)
        record_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (record_) Owner().GetWorld().Service<PhysicsWorld>().ApplyBodySettings(*this);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (record_) Owner().GetWorld().Service<PhysicsWorld>().ApplyBodySettings(*this);
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    if (record_) Owner().GetWorld().Service<PhysicsWorld>().ApplyBodySettings(*this);
}

// Nothing is stored, so a force given while there is no record, or to a body that is not dynamic,
// is dropped.
void Rigidbody2D::AddForce(Vec2 force) {
    if (record_ && bodyType_ == BodyType::Dynamic)
        record_->body->ApplyForceToCenter(detail::ToB2(force), true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (record_ && bodyType_ == BodyType::Dynamic)
        record_->body->ApplyLinearImpulseToCenter(detail::ToB2(impulse), true);
}

void Rigidbody2D::OnEnable() {
    Owner().GetWorld().Service<PhysicsWorld>().Register(*this);
}

void Rigidbody2D::OnDisable() {
    // The destructor of PhysicsWorld clears record_, so disabling after that does not ask for the
    // service.
    if (record_) Owner().GetWorld().Service<PhysicsWorld>().Unregister(*this);
}

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("velocity", &Rigidbody2D::velocity_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation_)
        .Field("mass", &Rigidbody2D::mass_);
}

}  // namespace engine
