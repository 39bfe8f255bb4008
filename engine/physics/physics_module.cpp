/*
 * Adds Rigidbody2D and BoxCollider to the type registry's "Engine.Physics" module, under the names
 * that level data uses.
 */
#include "engine/physics/physics_module.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

void RegisterPhysicsTypes() {
    auto registry = TypeRegistry::Instance().Module("Engine.Physics");
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<BoxCollider>("BoxCollider");
}

}  // namespace engine
