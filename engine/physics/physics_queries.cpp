// Overlap and ray queries against the physics world, Box2D's shapes and the free sensors alike.
#include "engine/physics/physics_world.hpp"

#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <cassert>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/world_index.hpp"

namespace engine {
// --- queries ---

namespace {

// The filter shared by the overlap, ray and corner queries. `& 31` keeps the shift within the 32
// bits of the mask: layer 3 reads bit 3, so a mask of 8 lets it through.
bool Wanted(const detail::ColliderRecord& record, const b2Fixture& fixture, unsigned layerMask,
            bool includeTriggers) {
    if (!record.collider->IsAlive()) return false;
    if (!((layerMask >> (record.body->layer & 31)) & 1u)) return false;
    return includeTriggers || !fixture.IsSensor();
}

// b2TestOverlap's answer from the distance of the shapes' cores (what it measures itself, with the
// same inputs), so that a candidate costs one distance query rather than two.
bool Overlapping(float coreDistance, float radiusA, float radiusB) {
    const float radii = radiusA + radiusB;
    // With radii 0.5 and 0.01, cores 0.505 apart overlap and cores 0.52 apart do not. Cores that
    // meet overlap whatever the radii.
    if (coreDistance > radii && coreDistance > b2_epsilon) return coreDistance - radii < 10.0f * b2_epsilon;
    return true;
}

// Keeps the single best hit while candidates arrive from the broad phase, the free sensors and the
// outlined colliders. The best is the one whose core is nearest the centre, and on equal distance
// the one with the lower id, so the result does not hang on the order of arrival.
class OverlapQuery {
public:
    OverlapQuery(const b2BroadPhase& broadPhase, Vec2 center, float radius, unsigned mask, bool triggers)
        : broadPhase_(broadPhase), mask_(mask), triggers_(triggers) {
        // A circle's core is its centre, kept at the local origin and placed by `xf_`, so the
        // distances below are measured from the circle's centre.
        circle_.m_p = {0, 0};
        circle_.m_radius = radius;
        xf_.Set({center.x, center.y}, 0);
    }

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        Consider(*proxy->fixture, proxy->childIndex);
        return true;
    }

    void Consider(const b2Fixture& fixture, int child) {
        const detail::ColliderRecord* record = detail::RecordOf(&fixture);
        if (!record || !Wanted(*record, fixture, mask_, triggers_)) return;
        const b2Shape* shape = fixture.GetShape();
        const b2Transform& bodyXf = fixture.GetBody()->GetTransform();
        b2DistanceInput input;
        input.proxyA.Set(&circle_, 0);
        input.proxyB.Set(shape, child);
        input.transformA = xf_;
        input.transformB = bodyXf;
        input.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        if (!Overlapping(out.distance, input.proxyA.m_radius, input.proxyB.m_radius)) return;

        bool better = !best_ || out.distance < bestDistance_ ||
                      (out.distance == bestDistance_ && record->id < bestRecord_->id);
        if (!better) return;
        Vec2 center = detail::FromB2(xf_.p);
        Vec2 surface = detail::FromB2(out.pointB);
        Vec2 point = center;  // the centre lies inside the shape
        if (out.distance > 1e-6f) {
            // The point lies midway between the near surface and the circle's farthest reach
            // towards it. For a centre at (0, 0), radius 2 and a surface point at (1, 0),
            // `deepest` is (2, 0) and the point (1.5, 0). A shape touched only through its own
            // radius has its core beyond the circle, so the surface point is used as it is.
            Vec2 toShape = (surface - center) / out.distance;
            Vec2 deepest = center + toShape * circle_.m_radius;
            point = out.distance < circle_.m_radius ? (surface + deepest) * 0.5f : surface;
        }
        best_ = OverlapHit{record->collider, point};
        bestDistance_ = out.distance;
        bestRecord_ = record;
    }

    // Whether a collider whose inside holds the centre would be the better hit: only then is it worth
    // asking whether it does.
    bool MayTakeInside(const detail::ColliderRecord& record) const {
        // The first fixture answers for the whole collider, and a collider without fixtures has
        // none to ask.
        if (record.fixtures.empty() || !Wanted(record, *record.fixtures.front(), mask_, triggers_))
            return false;
        return !best_ || bestDistance_ > 0 || record.id < bestRecord_->id;
    }

    // The caller has to have checked MayTakeInside and that the collider holds the centre; nothing
    // is compared here, and the old hit is replaced.
    void TakeInside(const detail::ColliderRecord& record) {
        best_ = OverlapHit{record.collider, detail::FromB2(xf_.p)};
        bestDistance_ = 0;
        bestRecord_ = &record;
    }

    const std::optional<OverlapHit>& Best() const { return best_; }

private:
    const b2BroadPhase& broadPhase_;
    unsigned mask_;
    bool triggers_;
    b2CircleShape circle_;
    b2Transform xf_;
    std::optional<OverlapHit> best_;
    float bestDistance_ = 0;
    const detail::ColliderRecord* bestRecord_ = nullptr;
};

// Serves two casts with one `hit_`: Box2D's world calls ReportFixture, the sensor tree calls
// RayCastCallback. Each returns the fraction of its hit, which clips the ray, so a later hit may
// overwrite an earlier one without a comparison.
class RayQuery : public b2RayCastCallback {
public:
    RayQuery(unsigned mask, bool triggers) : mask_(mask), triggers_(triggers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        const detail::ColliderRecord* record = detail::RecordOf(fixture);
        if (!record || !Wanted(*record, *fixture, mask_, triggers_)) return -1;  // ignore, go on
        hit_ = RaycastHit{record->collider, detail::FromB2(point), detail::FromB2(normal), fraction};
        return fraction;  // only nearer hits from now on
    }

    // The sensor system's tree calls back with its proxies.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* sensor = static_cast<detail::SensorProxy*>(sensors_->Tree().GetUserData(proxyId));
        b2RayCastOutput out;
        // Handing back the current `maxFraction` leaves the ray as long as it was, so a miss or an
        // unwanted sensor changes nothing.
        if (!sensor->fixture->RayCast(&out, input, sensor->child)) return input.maxFraction;
        const detail::ColliderRecord* record = sensor->record;
        if (!Wanted(*record, *sensor->fixture, mask_, triggers_)) return input.maxFraction;
        b2Vec2 point = input.p1 + out.fraction * (input.p2 - input.p1);
        hit_ = RaycastHit{record->collider, detail::FromB2(point), detail::FromB2(out.normal), out.fraction};
        return out.fraction;
    }

    // `distance` in this hit holds the fraction of the ray, 0 to 1, until Raycast scales it.
    std::optional<RaycastHit> hit_;
    const detail::SensorSystem* sensors_ = nullptr;

private:
    unsigned mask_;
    bool triggers_;
};

// Gathers the world-space corners of solid shapes. The broad phase goes by boxes, so a shape can
// come up with corners outside the circle; Add drops those one by one. Circle shapes add nothing.
class CornerQuery {
public:
    CornerQuery(const b2BroadPhase& broadPhase, Vec2 center, float radius, unsigned mask,
                std::vector<Vec2>& out)
        : broadPhase_(broadPhase),
          center_(detail::ToB2(center)),
          radiusSqr_(radius * radius),
          mask_(mask),
          out_(out) {}

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        const b2Fixture& fixture = *proxy->fixture;
        const detail::ColliderRecord* record = detail::RecordOf(&fixture);
        if (!record || !Wanted(*record, fixture, mask_, false)) return true;
        const b2Transform& xf = fixture.GetBody()->GetTransform();
        const b2Shape* shape = fixture.GetShape();
        if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int32 i = 0; i < polygon->m_count; ++i)
                Add(b2Mul(xf, polygon->m_vertices[i]));
        } else if (shape->GetType() == b2Shape::e_chain) {
            // One proxy per edge of the chain: each adds the corner it starts from, so a whole loop
            // adds each corner once.
            const auto* chain = static_cast<const b2ChainShape*>(shape);
            Add(b2Mul(xf, chain->m_vertices[proxy->childIndex]));
        } else if (shape->GetType() == b2Shape::e_edge) {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            Add(b2Mul(xf, edge->m_vertex1));
            Add(b2Mul(xf, edge->m_vertex2));
        }
        return true;
    }

private:
    void Add(b2Vec2 p) {
        // Squares are compared to spare a square root: radius 2 keeps corners up to a squared
        // distance of 4, the rim included.
        if (b2DistanceSquared(p, center_) <= radiusSqr_) out_.push_back(detail::FromB2(p));
    }
    const b2BroadPhase& broadPhase_;
    b2Vec2 center_;
    float radiusSqr_;
    unsigned mask_;
    std::vector<Vec2>& out_;
};

}  // namespace

void PhysicsWorld::SyncForQuery() {
    // Queries see what code has done since the last step: moves, layers and collider settings.
    PushTransforms();
    if (!dirty_.empty()) ApplyPendingRebuilds();
}

std::optional<OverlapHit> PhysicsWorld::OverlapCircle(Vec2 center, float radius, unsigned layerMask,
                                                      bool includeTriggers) {
    // Written this way round, the test turns away NaN as well as zero and negative radii.
    if (!(radius > 0)) return std::nullopt;
    SyncForQuery();
    const b2BroadPhase& broadPhase = b2world_->GetContactManager().m_broadPhase;
    OverlapQuery query(broadPhase, center, radius, layerMask, includeTriggers);
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    broadPhase.Query(&query, box);
    // A circle wholly inside a tile map's solid area meets none of its outline edges.
    for (detail::ColliderRecord* c : index_->outlined) {
        if (query.MayTakeInside(*c) && c->collider->ContainsPoint(center)) query.TakeInside(*c);
    }
    // Free sensors live in a system of their own, so they are asked for separately from the broad
    // phase.
    if (includeTriggers) {
        index_->sensors.ForEachOverlapping(
            box, [&](const detail::SensorProxy& sensor) { query.Consider(*sensor.fixture, sensor.child); });
    }
    return query.Best();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                unsigned layerMask, bool includeTriggers) {
    float length = direction.Magnitude();
    if (!(length > 0) || !(distance > 0)) return std::nullopt;
    SyncForQuery();
    // `direction` need not be a unit vector: (3, 4) with distance 10 has length 5, so the ray ends
    // at the origin plus (6, 8). Zero lengths had to be turned away first, both for this division
    // and because Box2D asserts on a ray without length.
    Vec2 end = origin + direction * (distance / length);
    RayQuery query(layerMask, includeTriggers);
    b2world_->RayCast(&query, detail::ToB2(origin), detail::ToB2(end));
    if (includeTriggers) {
        b2RayCastInput input;
        input.p1 = detail::ToB2(origin);
        input.p2 = detail::ToB2(end);
        // The sensor cast starts already clipped to the world's hit: after one at 0.4, sensors
        // farther along are not reported.
        input.maxFraction = query.hit_ ? query.hit_->distance : 1.0f;
        query.sensors_ = &index_->sensors;
        index_->sensors.Tree().RayCast(&query, input);
    }
    // A hit at 0.25 of a 10-unit ray becomes 2.5.
    if (query.hit_) query.hit_->distance *= distance;  // the fraction of the ray, in world units
    return query.hit_;
}

}  // namespace engine

namespace engine {

// Appends to `out` without clearing it, so earlier contents stay, and a corner shared by several
// shapes is added once for each.
void PhysicsWorld::CollectCorners(Vec2 center, float radius, unsigned layerMask, std::vector<Vec2>& out) {
    if (!(radius > 0)) return;
    SyncForQuery();
    const b2BroadPhase& broadPhase = b2world_->GetContactManager().m_broadPhase;
    CornerQuery query(broadPhase, center, radius, layerMask, out);
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    broadPhase.Query(&query, box);
}

}  // namespace engine
