#pragma once
// Registers the physics component types ("Rigidbody2D", "BoxCollider") for level data.

namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
