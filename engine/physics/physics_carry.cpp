// Riders carried by code-moved platforms: a swept move of the rider's shapes that stops at the first solid
// in the way.
#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/world_index.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {
namespace {

// Rounded shapes closer than this touch; a rider in touch with a shape may slide along it or leave it,
// but not press on into it.
constexpr float kTouching = 2 * b2_polygonRadius;

// The fraction of `translation` one rider shape can travel before it meets a blocking shape.
class SweepQuery {
public:
    // Copies the transform the rider's body has now but only refers to the broad phase, filter and
    // record, so a query must not outlive them. `child` picks one piece of the shape, such as a
    // single edge of a chain.
    SweepQuery(const b2BroadPhase& broadPhase, const detail::LayerFilter& filter,
               const detail::ColliderRecord& own, const detail::BodyRecord* carrier, const b2Fixture& fixture,
               int child, b2Vec2 translation)
        : broadPhase_(broadPhase),
          filter_(filter),
          own_(own),
          carrier_(carrier),
          translation_(translation),
          transform_(fixture.GetBody()->GetTransform()) {
        proxy_.Set(fixture.GetShape(), child);
    }

    // Returning true keeps the broad phase going through the candidates; each can only lower
    // `fraction_`, so the order they come in does not matter.
    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        const b2Fixture& other = *proxy->fixture;
        const detail::ColliderRecord* record = detail::RecordOf(&other);
        if (!record || record->body == own_.body || record->body == carrier_) return true;
        if (other.IsSensor() || other.GetBody()->GetType() == b2_dynamicBody) return true;
        if (!record->collider->IsAlive() || !filter_.Collide(own_, *record)) return true;
        b2DistanceProxy obstacle;
        obstacle.Set(other.GetShape(), proxy->childIndex);
        const b2Transform& obstacleTransform = other.GetBody()->GetTransform();
        fraction_ = std::min(fraction_, Travel(obstacle, obstacleTransform));
        return true;
    }

    float Fraction() const { return fraction_; }

private:
    // A distance query settles shapes already in touch, by direction, and a shape cast handles
    // those still apart. With `useRadii` false the distance runs between the cores, without the
    // rounding radii, and that is what `kTouching` is compared with.
    float Travel(const b2DistanceProxy& obstacle, const b2Transform& obstacleTransform) const {
        b2DistanceInput near;
        near.proxyA = obstacle;
        near.proxyB = proxy_;
        near.transformA = obstacleTransform;
        near.transformB = transform_;
        near.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput distance;
        b2Distance(&distance, &cache, &near);
        if (distance.distance < kTouching) {
            // Already inside it: physics pushes the rider out; the carry does not hold it back.
            if (distance.distance < 1e-4f) return 1;
            // `away` points from the obstacle to the rider. Carried up by (0, 0.1) under a ceiling
            // it is (0, -1), the dot product is -0.1 and the rider stays put; over a floor it is
            // (0, 1), giving 0.1 and the full move. Sliding along gives 0, which is also free.
            b2Vec2 away = distance.pointB - distance.pointA;
            away *= 1 / distance.distance;
            return b2Dot(away, translation_) < -1e-7f ? 0 : 1;
        }
        b2ShapeCastInput input;
        input.proxyA = obstacle;
        input.transformA = obstacleTransform;
        input.proxyB = proxy_;
        input.transformB = transform_;
        input.translationB = translation_;
        b2ShapeCastOutput output;
        return b2ShapeCast(&output, &input) ? output.lambda : 1;
    }

    const b2BroadPhase& broadPhase_;
    const detail::LayerFilter& filter_;
    const detail::ColliderRecord& own_;
    const detail::BodyRecord* carrier_;
    b2Vec2 translation_;
    b2Transform transform_;
    b2DistanceProxy proxy_;
    float fraction_ = 1;
};

}  // namespace

// Moves the rider by as much of `delta` as fits and returns what was applied, zero for an object
// without a rigidbody or with a static body. A null carrier, or one with no body here, just means
// that nothing is exempt from blocking.
Vec2 PhysicsWorld::Carry(SceneObject& rider, Vec2 delta, const SceneObject* carrier) {
    auto it = index_->bodyOf.find(&rider);
    if (it == index_->bodyOf.end()) return {};
    detail::BodyRecord& body = *it->second;
    if (!body.rigidbody || body.body->GetType() == b2_staticBody) return {};
    const detail::BodyRecord* carrierBody = nullptr;
    if (carrier) {
        auto found = index_->bodyOf.find(carrier);
        if (found != index_->bodyOf.end()) carrierBody = found->second;
    }
    // One axis after the other, so that a rider stopped by a wall still rises with its platform.
    Vec2 applied;
    // The x move is already on the object when the second call syncs, so the y sweep starts from
    // the new place. With a wall halfway along x, (0.4, 0.2) comes back as (0.2, 0.2).
    applied.x = CarryAlong(body, carrierBody, {delta.x, 0}).x;
    applied.y = CarryAlong(body, carrierBody, {0, delta.y}).y;
    return applied;
}

// The body moves as one piece, so the shape with the least room decides for all of them.
Vec2 PhysicsWorld::CarryAlong(detail::BodyRecord& body, const detail::BodyRecord* carrier, Vec2 delta) {
    if (delta.x == 0 && delta.y == 0) return {};
    SyncForQuery();
    const b2BroadPhase& broadPhase = b2world_->GetContactManager().m_broadPhase;
    const b2Vec2 translation = detail::ToB2(delta);
    float fraction = 1;
    for (const auto& collider : body.colliders) {
        for (const b2Fixture* fixture : collider->fixtures) {
            if (fixture->IsSensor()) continue;
            const b2Shape& shape = *fixture->GetShape();
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                b2AABB box;
                shape.ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
                b2AABB swept;
                // Covers the shape at both ends of the move: x from 0 to 1 carried by -0.5 gives
                // -0.5 to 1.
                swept.lowerBound = b2Min(box.lowerBound, box.lowerBound + translation);
                swept.upperBound = b2Max(box.upperBound, box.upperBound + translation);
                SweepQuery query(broadPhase, *filter_, *collider, carrier, *fixture, child, translation);
                broadPhase.Query(&query, swept);
                fraction = std::min(fraction, query.Fraction());
            }
        }
    }
    Vec2 applied = fraction >= 1 ? delta : delta * fraction;
    // The move goes to the scene object; a later SyncForQuery brings it to the Box2D body.
    body.object->Translate({applied.x, applied.y, 0});
    return applied;
}

}  // namespace engine
