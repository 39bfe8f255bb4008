#pragma once
// The physics world of a scene world (a World service on Box2D 2.4). Units: 1 world unit = 1 tile =
// 32 pixels, which keeps Box2D's tolerances (b2_linearSlop 0.005) at a sixth of a pixel.
//
// Each fixed step (the FixedStep frame hook, after the behaviours' FixedUpdate):
//   1. colliders whose settings changed are rebuilt; objects moved by code since the last step are
//      teleported (static and kinematic bodies to the new place; dynamic ones too, keeping velocity);
//   2. Box2D steps by Time::FixedDeltaTime();
//   3. dynamic and kinematic bodies write their positions back to their objects (not counted as code
//      moves);
//   4. contacts of the step are delivered to every started, active behaviour of both objects: exits
//      first, then enters, then stays (one stay per step while touching). Pairs of bodies that Box2D
//      does not collide (static or kinematic against static or kinematic) are found here too, so
//      code-moved platforms, bullets and blocks report contacts with tiles: static bodies made only of
//      triggers (bullets, zones, torches) are paired by a sensor system of their own, the rest by a
//      search around each such body that moved.
// A trigger wholly inside a tile map's solid area touches nothing there: tile maps are outlines, met
// where something crosses them (the overlap query does look inside them).
// Nothing touches Box2D from inside its callbacks; what the contact callbacks change applies before
// the next step. Bodies never sleep: a body resting on a platform that code moves away must fall. A
// dynamic body resting on a platform that code moves down lags behind it for a few steps; its contact
// goes on meanwhile (up to a gap of a quarter unit, while the platform keeps moving).

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collider_shape.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/scene/world.hpp"

class b2World;
class b2Contact;

namespace engine {

class Collider;
class Rigidbody2D;
struct PhysicsWorldIndex;
namespace detail {
struct BodyRecord;
struct ColliderRecord;
class ContactTracker;
class StaticPairFinder;
class LayerFilter;
}  // namespace detail

class PhysicsWorld : public WorldService {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    bool LayersCollide(int a, int b) const { return settings_.LayersCollide(a, b); }
    void SetLayersCollide(int a, int b, bool collide);

    // Queries see the colliders as code left them, also before the next step.
    std::optional<OverlapHit> OverlapCircle(Vec2 center, float radius, unsigned layerMask,
                                            bool includeTriggers);
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                                      bool includeTriggers);
    void CollectCorners(Vec2 center, float radius, unsigned layerMask, std::vector<Vec2>& out);
    void WatchSolids(Vec2 min, Vec2 max, unsigned layerMask, SolidsWatch& watch);
    // A watch found unchanged remembers how far it was looked at: the next call looks at later moves.
    bool SolidsChanged(SolidsWatch& watch);

    // See Physics2D::Carry.
    Vec2 Carry(SceneObject& rider, Vec2 delta, const SceneObject* carrier);

    // One physics step; the FixedStep hook calls it.
    void Step();

    size_t BodyCount() const { return bodies_.size(); }
    // Box2D shapes (fixtures) of a collider as currently built, and their edges (one per box or circle,
    // one per outline segment); for tests and diagnostics.
    int ShapeCount(const Collider& collider) const;
    int EdgeCount(const Collider& collider) const;

    // --- used by the components ---
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkChanged(Collider& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void ApplyBodySettings(Rigidbody2D& body);

private:
    detail::BodyRecord& BodyFor(SceneObject& object);
    void ReleaseBodyIfUnused(detail::BodyRecord& record);
    void BuildFixtures(detail::ColliderRecord& record);
    void DestroyFixtures(detail::ColliderRecord& record);
    // Remembers where a solid collider's fixtures are, as they are built or before they go.
    void NoteSolidChange(const detail::ColliderRecord& record);
    void UpdateBodyType(detail::BodyRecord& record);
    void ApplyMass(detail::BodyRecord& record);
    void ApplyPendingRebuilds();
    void PushTransforms();
    void PullTransforms();
    void MarkMoved(detail::BodyRecord& record);
    // Stamps the body with the next move of the move clock, for watchers of an area.
    void NoteMove(detail::BodyRecord& record);
    void NoteMoveEntry(detail::BodyRecord& record);
    bool InWorld(const detail::BodyRecord& record) const;
    void SyncForQuery();
    Vec2 CarryAlong(detail::BodyRecord& body, const detail::BodyRecord* carrier, Vec2 delta);
    void KeepRiderTouching(const b2Contact& contact, detail::ColliderRecord& a, detail::ColliderRecord& b);

    World& world_;
    PhysicsSettings settings_;
    std::unique_ptr<detail::LayerFilter> filter_;
    std::unique_ptr<b2World> b2world_;
    std::vector<std::unique_ptr<detail::BodyRecord>> bodies_;
    std::vector<detail::ColliderRecord*> dirty_;
    std::unique_ptr<detail::ContactTracker> contacts_;
    std::unique_ptr<detail::StaticPairFinder> staticPairs_;
    std::unique_ptr<PhysicsWorldIndex> index_;
    // Records of bodies and colliders that left the world, reused by the next to join, and the shapes
    // of the collider being built.
    std::vector<std::unique_ptr<detail::BodyRecord>> spareBodies_;
    std::vector<std::unique_ptr<detail::ColliderRecord>> spareColliders_;
    std::vector<ColliderShape> shapes_;
    // Bodies whose objects moved or changed layer since their transforms were last pushed, each once.
    std::vector<detail::BodyRecord*> changed_;
    int hookId_ = 0;
};

}  // namespace engine
