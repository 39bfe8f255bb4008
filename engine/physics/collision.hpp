#pragma once
// What a solid contact callback (OnCollisionEnter/Stay/Exit) is told. The pointers are valid during the
// callback only.

#include "engine/core/math.hpp"

namespace engine {

class Collider;
class Rigidbody2D;
class SceneObject;

struct Collision {
    SceneObject* otherObject = nullptr;
    Collider* otherCollider = nullptr;
    // The receiving object's own collider of this contact.
    Collider* ownCollider = nullptr;
    // The other object's rigid body, or nullptr when it has none (a static collider).
    Rigidbody2D* otherRigidbody = nullptr;
    // The first contact point, in world units.
    Vec2 point;
    // Unit normal of the first contact point, pointing from the other collider towards the receiving
    // object: y < 0 means the other object touches the receiver's top surface.
    Vec2 normal;
    // The other body's velocity at the contact point minus the receiver's.
    Vec2 relativeVelocity;
    // Contact points of this step (0 in OnCollisionExit, which carries the last contact seen).
    int contactCount = 0;
};

}  // namespace engine
