/*
 * Forwards the Physics2D functions to the PhysicsWorld service of the current world. The service
 * is looked up anew on each call and nothing is kept here, so a change of the current world takes
 * effect at the next call.
 */
#include "engine/physics/physics2d.hpp"

#include "engine/physics/physics_world.hpp"

namespace engine::Physics2D {
namespace {
// Needs a current world: the pointer is used without a test.
PhysicsWorld& Current() {
    return World::Current()->Service<PhysicsWorld>();
}
}  // namespace

std::optional<OverlapHit> OverlapCircle(Vec2 center, float radius, unsigned layerMask, bool includeTriggers) {
    return Current().OverlapCircle(center, radius, layerMask, includeTriggers);
}

std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                                  bool includeTriggers) {
    return Current().Raycast(origin, direction, distance, layerMask, includeTriggers);
}

Vec2 Carry(SceneObject& rider, Vec2 delta, const SceneObject* carrier) {
    return Current().Carry(rider, delta, carrier);
}

void CollectCorners(Vec2 center, float radius, unsigned layerMask, std::vector<Vec2>& out) {
    Current().CollectCorners(center, radius, layerMask, out);
}

// The watch stores counts of this physics world, so SolidsChanged has to be asked while the same
// world is current.
void WatchSolids(Vec2 min, Vec2 max, unsigned layerMask, SolidsWatch& watch) {
    Current().WatchSolids(min, max, layerMask, watch);
}

bool SolidsChanged(SolidsWatch& watch) {
    return Current().SolidsChanged(watch);
}

Vec2 Gravity() {
    return Current().Gravity();
}
void SetGravity(Vec2 gravity) {
    Current().SetGravity(gravity);
}

}  // namespace engine::Physics2D
