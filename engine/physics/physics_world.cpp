#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/sensor_system.hpp"
#include "engine/physics/detail/shape_factory.hpp"
#include "engine/physics/detail/static_pair_finder.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

// Box2D's recommended iteration counts; enough for stacks of a few boxes.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

uint64_t g_nextSerial = 1;

// A body resting on a platform that code moves down falls after it and lags behind for a few steps;
// its contact goes on while the gap stays below this (a quarter tile), as long as the platform moved in
// that step.
constexpr float kRiderMargin = 0.25f;

bool MovedByCode(const detail::BodyRecord& body) {
    return body.movedThisStep && body.body->GetType() != b2_dynamicBody;
}

float Gap(const b2Contact& c) {
    b2DistanceInput input;
    input.proxyA.Set(c.GetFixtureA()->GetShape(), c.GetChildIndexA());
    input.proxyB.Set(c.GetFixtureB()->GetShape(), c.GetChildIndexB());
    input.transformA = c.GetFixtureA()->GetBody()->GetTransform();
    input.transformB = c.GetFixtureB()->GetBody()->GetTransform();
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    return out.distance;
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

}  // namespace

namespace detail {

bool LayerFilter::Collide(const ColliderRecord& a, const ColliderRecord& b) const {
    return (masks_[a.body->layer & 31] >> (b.body->layer & 31)) & 1u;
}

uint32_t LayerFilter::MaskOf(const ColliderRecord& a) const { return masks_[a.body->layer & 31]; }

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRecord* ra = RecordOf(a);
    const ColliderRecord* rb = RecordOf(b);
    return ra && rb && Collide(*ra, *rb);
}

}  // namespace detail

struct PhysicsWorldIndex {
    std::unordered_map<const SceneObject*, detail::BodyRecord*> bodyOf;
    std::unordered_map<int, detail::ColliderRecord*> colliderOf;  // by collider instance id
    std::vector<detail::BodyRecord*> moved;
    std::vector<detail::ColliderRecord*> rebuilt;
    std::vector<detail::BodyRecord*> movers;  // Box2D bodies that may have moved in this step
    detail::SensorSystem sensors;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      settings_(LoadPhysicsSettings()),
      filter_(std::make_unique<detail::LayerFilter>(settings_.collisionMasks.data())),
      b2world_(std::make_unique<b2World>(detail::ToB2(settings_.gravity))),
      contacts_(std::make_unique<detail::ContactTracker>()),
      staticPairs_(std::make_unique<detail::StaticPairFinder>()),
      index_(std::make_unique<PhysicsWorldIndex>()) {
    // A body resting on a platform that code moves away must fall at once; Box2D does not wake
    // sleeping bodies when a static body is teleported.
    b2world_->SetAllowSleeping(false);
    b2world_->SetContactFilter(filter_.get());
    hookId_ = world_.AddHook(FramePhase::FixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveHook(hookId_);
    for (auto& body : bodies_) {
        if (body->rigidbody) body->rigidbody->record_ = nullptr;
        for (auto& c : body->colliders) c->collider->record_ = nullptr;
    }
}

Vec2 PhysicsWorld::Gravity() const { return detail::FromB2(b2world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { b2world_->SetGravity(detail::ToB2(gravity)); }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    settings_.SetLayersCollide(a, b, collide);
    for (auto& body : bodies_) {
        for (auto& c : body->colliders) {
            for (b2Fixture* f : c->fixtures) f->Refilter();
        }
        if (body->freeSensor) index_->sensors.Refilter(*body);
        MarkMoved(*body);
    }
}

// --- registration ---

detail::BodyRecord& PhysicsWorld::BodyFor(SceneObject& object) {
    auto it = index_->bodyOf.find(&object);
    if (it != index_->bodyOf.end()) return *it->second;
    auto record = std::make_unique<detail::BodyRecord>();
    record->object = &object;
    Vec3 p = object.Position();
    b2BodyDef def;
    def.type = b2_staticBody;
    // Enabled once its first shapes show what it is: a free sensor never enters Box2D's broad phase.
    def.enabled = false;
    record->freeSensor = true;
    def.position = {p.x, p.y};
    def.angle = object.Rotation() * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(record.get());
    record->body = b2world_->CreateBody(&def);
    record->syncedPosition = def.position;
    record->syncedAngle = def.angle;
    record->syncedVersion = object.TransformVersion();
    record->syncedScale = object.LossyScale().XY();
    record->layer = object.Layer();
    record->index = bodies_.size();
    detail::BodyRecord& ref = *record;
    index_->bodyOf.emplace(&object, record.get());
    bodies_.push_back(std::move(record));
    return ref;
}

void PhysicsWorld::ReleaseBodyIfUnused(detail::BodyRecord& record) {
    if (!record.colliders.empty() || record.rigidbody) return;
    b2world_->DestroyBody(record.body);
    std::erase(index_->moved, &record);
    std::erase(index_->movers, &record);
    index_->bodyOf.erase(record.object);
    size_t i = record.index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();  // frees `record`
}

void PhysicsWorld::Register(Collider& collider) {
    assert(!collider.record_ && "a collider joins the physics world once");
    detail::BodyRecord& body = BodyFor(collider.Owner());
    auto record = std::make_unique<detail::ColliderRecord>();
    record->collider = &collider;
    record->ref = &collider;
    record->id = collider.InstanceId();
    record->serial = g_nextSerial++;
    record->body = &body;
    collider.record_ = record.get();
    index_->colliderOf[record->id] = record.get();
    body.colliders.push_back(std::move(record));
    BuildFixtures(*collider.record_);
    UpdateBodyType(body);
    MarkMoved(body);
}

void PhysicsWorld::Unregister(Collider& collider) {
    detail::ColliderRecord* record = collider.record_;
    if (!record) return;
    detail::BodyRecord& body = *record->body;
    DestroyFixtures(*record);
    std::erase(dirty_, record);
    std::erase(index_->rebuilt, record);
    index_->colliderOf.erase(record->id);
    collider.record_ = nullptr;
    auto it = std::find_if(body.colliders.begin(), body.colliders.end(),
                           [&](const auto& c) { return c.get() == record; });
    std::unique_ptr<detail::ColliderRecord> owned = std::move(*it);
    body.colliders.erase(it);
    UpdateBodyType(body);
    ReleaseBodyIfUnused(body);
    // The exits run game code, which may change the physics world: everything above is settled first.
    contacts_->EndContactsOf(*owned, collider.IsAlive());
}

void PhysicsWorld::MarkChanged(Collider& collider) {
    detail::ColliderRecord* record = collider.record_;
    if (!record || record->dirty) return;
    record->dirty = true;
    dirty_.push_back(record);
}

void PhysicsWorld::Register(Rigidbody2D& rigidbody) {
    assert(!rigidbody.record_ && "a rigid body joins the physics world once");
    detail::BodyRecord& body = BodyFor(rigidbody.Owner());
    body.rigidbody = &rigidbody;
    rigidbody.record_ = &body;
    UpdateBodyType(body);
    if (rigidbody.bodyType_ != BodyType::Static) {
        body.body->SetLinearVelocity(detail::ToB2(rigidbody.velocity_));
        body.body->SetAngularVelocity(rigidbody.angularVelocity_ * kDegToRad);
    }
}

void PhysicsWorld::Unregister(Rigidbody2D& rigidbody) {
    detail::BodyRecord* body = rigidbody.record_;
    if (!body) return;
    // Kept so that a body switched off and on again moves on as before.
    rigidbody.velocity_ = detail::FromB2(body->body->GetLinearVelocity());
    rigidbody.angularVelocity_ = body->body->GetAngularVelocity() * kRadToDeg;
    body->rigidbody = nullptr;
    rigidbody.record_ = nullptr;
    UpdateBodyType(*body);
    ReleaseBodyIfUnused(*body);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rigidbody) {
    if (rigidbody.record_) UpdateBodyType(*rigidbody.record_);
}

void PhysicsWorld::UpdateBodyType(detail::BodyRecord& record) {
    BodyType declared = record.rigidbody ? record.rigidbody->bodyType_ : BodyType::Static;
    bool allTriggers = !record.colliders.empty();
    for (const auto& c : record.colliders) allTriggers = allTriggers && c->trigger;
    bool freeSensor = declared == BodyType::Static && allTriggers;
    b2Body& body = *record.body;
    if (freeSensor != record.freeSensor) {
        record.freeSensor = freeSensor;
        // Disabling takes the body's shapes out of Box2D's broad phase; the sensor system pairs them.
        body.SetEnabled(!freeSensor);
        MarkMoved(record);
    }
    for (const auto& c : record.colliders) {
        if (freeSensor && c->sensorProxies.empty()) index_->sensors.Add(*c);
        if (!freeSensor && !c->sensorProxies.empty()) index_->sensors.Remove(*c);
    }
    b2BodyType wanted = ToB2(declared);
    if (body.GetType() != wanted) {
        body.SetType(wanted);
        // Box2D drops the body's contacts; pairs with other non-dynamic bodies must be looked for again.
        MarkMoved(record);
    }
    if (record.rigidbody) {
        body.SetGravityScale(record.rigidbody->gravityScale_);
        body.SetFixedRotation(record.rigidbody->fixedRotation_);
    }
    ApplyMass(record);
}

void PhysicsWorld::ApplyMass(detail::BodyRecord& record) {
    if (!record.rigidbody || record.body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    record.body->GetMassData(&data);
    float wanted = record.rigidbody->mass_ > 0 ? record.rigidbody->mass_ : data.mass;
    // Box2D leaves a dynamic body without shapes massless, and a massless body never moves.
    if (!(wanted > 0)) wanted = 1;
    if (data.mass > 0) {
        float centerTerm = b2Dot(data.center, data.center);
        float inertiaAtCenter = data.I - data.mass * centerTerm;
        data.I = inertiaAtCenter * (wanted / data.mass) + wanted * centerTerm;
    } else {
        data.center = {0, 0};
        data.I = 0;
    }
    data.mass = wanted;
    record.body->SetMassData(&data);
}

void PhysicsWorld::BuildFixtures(detail::ColliderRecord& record) {
    Collider& collider = *record.collider;
    std::vector<ColliderShape> shapes;
    collider.BuildShapes(shapes);
    b2FixtureDef def;
    def.friction = collider.friction_;
    def.restitution = collider.bounciness_;
    def.density = 1;
    def.isSensor = collider.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    detail::CreateFixtures(*record.body->body, shapes, record.body->syncedScale, def, collider.Owner().Name(),
                           record.fixtures);
    record.trigger = collider.isTrigger_;
    ++record.build;
    ApplyMass(*record.body);
}

void PhysicsWorld::DestroyFixtures(detail::ColliderRecord& record) {
    // The sensor system's proxies point at the fixtures.
    if (!record.sensorProxies.empty()) index_->sensors.Remove(record);
    for (b2Fixture* f : record.fixtures) record.body->body->DestroyFixture(f);
    record.fixtures.clear();
}

void PhysicsWorld::MarkMoved(detail::BodyRecord& record) {
    if (record.movedThisStep) return;
    record.movedThisStep = true;
    index_->moved.push_back(&record);
}

int PhysicsWorld::ShapeCount(const Collider& collider) const {
    return collider.record_ ? static_cast<int>(collider.record_->fixtures.size()) : 0;
}

int PhysicsWorld::EdgeCount(const Collider& collider) const {
    if (!collider.record_) return 0;
    int edges = 0;
    for (const b2Fixture* f : collider.record_->fixtures) edges += f->GetShape()->GetChildCount();
    return edges;
}

// --- the step ---

void PhysicsWorld::PushTransforms() {
    for (auto& owned : bodies_) {
        detail::BodyRecord& record = *owned;
        SceneObject& object = *record.object;
        uint64_t version = object.TransformVersion();
        if (version != record.syncedVersion) {
            record.syncedVersion = version;
            Vec3 p = object.Position();
            record.syncedPosition = {p.x, p.y};
            record.syncedAngle = object.Rotation() * kDegToRad;
            record.body->SetTransform(record.syncedPosition, record.syncedAngle);
            Vec2 scale = object.LossyScale().XY();
            if (!(scale == record.syncedScale)) {
                record.syncedScale = scale;
                for (auto& c : record.colliders) MarkChanged(*c->collider);
            }
            if (record.body->GetType() != b2_dynamicBody) MarkMoved(record);
            if (record.freeSensor) index_->sensors.Moved(record);
        }
        if (object.Layer() != record.layer) {
            record.layer = object.Layer();
            for (auto& c : record.colliders) {
                for (b2Fixture* f : c->fixtures) f->Refilter();
            }
            if (record.freeSensor) index_->sensors.Refilter(record);
            MarkMoved(record);
        }
    }
}

void PhysicsWorld::ApplyPendingRebuilds() {
    std::vector<detail::ColliderRecord*> dirty = std::move(dirty_);
    dirty_.clear();
    for (detail::ColliderRecord* record : dirty) {
        record->dirty = false;
        DestroyFixtures(*record);
        BuildFixtures(*record);
        UpdateBodyType(*record->body);
        record->rebuiltThisStep = true;
        index_->rebuilt.push_back(record);
        MarkMoved(*record->body);
    }
}

void PhysicsWorld::PullTransforms() {
    for (auto& owned : bodies_) {
        detail::BodyRecord& record = *owned;
        b2Body& body = *record.body;
        if (body.GetType() == b2_staticBody) continue;
        index_->movers.push_back(&record);
        // Compared with what the body was given, so that a body at rest never rewrites its object.
        b2Vec2 p = body.GetPosition();
        float angle = body.GetAngle();
        bool moved = p != record.syncedPosition;
        bool turned = angle != record.syncedAngle;
        if (!moved && !turned) continue;
        SceneObject& object = *record.object;
        if (moved) object.SetPosition({p.x, p.y, object.Position().z});
        if (turned) object.SetRotation(angle * kRadToDeg);
        record.syncedPosition = p;
        record.syncedAngle = angle;
        record.syncedVersion = object.TransformVersion();
        if (body.GetType() == b2_kinematicBody) MarkMoved(record);
    }
}

void PhysicsWorld::Step() {
    PushTransforms();
    ApplyPendingRebuilds();
    b2world_->Step(Time::FixedDeltaTime(), kVelocityIterations, kPositionIterations);
    PullTransforms();

    contacts_->BeginStep();
    for (b2Contact* c = b2world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        detail::ColliderRecord* ra = detail::RecordOf(fa);
        detail::ColliderRecord* rb = detail::RecordOf(fb);
        // A collider destroyed earlier in this frame is still built until the end of the frame.
        if (!ra->collider->IsAlive() || !rb->collider->IsAlive()) continue;
        if (!c->IsTouching()) {
            KeepRiderTouching(*c, *ra, *rb);
            continue;
        }
        if (fa->IsSensor() || fb->IsSensor()) {
            contacts_->Add(*ra, *rb, true, nullptr, false);
            continue;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        detail::ContactData data;
        data.point = detail::FromB2(wm.points[0]);
        data.normal = detail::FromB2(wm.normal);
        data.velocityA = detail::FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
        data.velocityB = detail::FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
        data.pointCount = c->GetManifold()->pointCount;
        contacts_->Add(*ra, *rb, false, &data, false);
    }
    staticPairs_->Find(*b2world_, index_->moved, *filter_, *contacts_);
    for (detail::BodyRecord* body : index_->moved) {
        if (body->body->GetType() == b2_staticBody) index_->movers.push_back(body);
    }
    index_->sensors.FindPairs(*b2world_, index_->movers, index_->colliderOf, *filter_, *contacts_);
    index_->movers.clear();
    for (detail::BodyRecord* body : index_->moved) body->movedThisStep = false;
    index_->moved.clear();
    for (detail::ColliderRecord* record : index_->rebuilt) record->rebuiltThisStep = false;
    index_->rebuilt.clear();

    contacts_->EndStepAndDeliver();
}

void PhysicsWorld::KeepRiderTouching(const b2Contact& c, detail::ColliderRecord& a, detail::ColliderRecord& b) {
    if (c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor()) return;
    bool aCarries = MovedByCode(*a.body) && b.body->body->GetType() == b2_dynamicBody;
    bool bCarries = MovedByCode(*b.body) && a.body->body->GetType() == b2_dynamicBody;
    if (!aCarries && !bCarries) return;
    const detail::TouchingPair* before = contacts_->Previous(a, b, false);
    if (before && Gap(c) < kRiderMargin) contacts_->KeepTouching(*before);
}

// --- queries ---

namespace {

bool Wanted(const detail::ColliderRecord& record, const b2Fixture& fixture, unsigned layerMask,
            bool includeTriggers) {
    if (!record.collider->IsAlive()) return false;
    if (!((layerMask >> (record.body->layer & 31)) & 1u)) return false;
    return includeTriggers || !fixture.IsSensor();
}

class OverlapQuery {
public:
    OverlapQuery(const b2BroadPhase& broadPhase, Vec2 center, float radius, unsigned mask, bool triggers)
        : broadPhase_(broadPhase), mask_(mask), triggers_(triggers) {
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
        if (!b2TestOverlap(&circle_, 0, shape, child, xf_, bodyXf)) return;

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

        bool better = !best_ || out.distance < bestDistance_ ||
                      (out.distance == bestDistance_ && record->id < bestRecord_->id);
        if (!better) return;
        Vec2 center = detail::FromB2(xf_.p);
        Vec2 surface = detail::FromB2(out.pointB);
        Vec2 point = center;  // the centre lies inside the shape
        if (out.distance > 1e-6f) {
            Vec2 toShape = (surface - center) / out.distance;
            Vec2 deepest = center + toShape * circle_.m_radius;
            point = out.distance < circle_.m_radius ? (surface + deepest) * 0.5f : surface;
        }
        best_ = OverlapHit{record->collider, point};
        bestDistance_ = out.distance;
        bestRecord_ = record;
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

class RayQuery : public b2RayCastCallback {
public:
    RayQuery(unsigned mask, bool triggers) : mask_(mask), triggers_(triggers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        const detail::ColliderRecord* record = detail::RecordOf(fixture);
        if (!record || !Wanted(*record, *fixture, mask_, triggers_)) return -1;  // ignore, go on
        hit_ = RaycastHit{record->collider, detail::FromB2(point), detail::FromB2(normal), fraction};
        return fraction;  // only nearer hits from now on
    }

    // The sensor system's tree calls back with its proxies.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* sensor = static_cast<detail::SensorProxy*>(sensors_->Tree().GetUserData(proxyId));
        b2RayCastOutput out;
        if (!sensor->fixture->RayCast(&out, input, sensor->child)) return input.maxFraction;
        const detail::ColliderRecord* record = sensor->record;
        if (!Wanted(*record, *sensor->fixture, mask_, triggers_)) return input.maxFraction;
        b2Vec2 point = input.p1 + out.fraction * (input.p2 - input.p1);
        hit_ = RaycastHit{record->collider, detail::FromB2(point), detail::FromB2(out.normal), out.fraction};
        return out.fraction;
    }

    std::optional<RaycastHit> hit_;
    const detail::SensorSystem* sensors_ = nullptr;

private:
    unsigned mask_;
    bool triggers_;
};

}  // namespace

void PhysicsWorld::SyncForQuery() {
    // Queries see what code has done since the last step: moves, layers and collider settings.
    PushTransforms();
    ApplyPendingRebuilds();
}

std::optional<OverlapHit> PhysicsWorld::OverlapCircle(Vec2 center, float radius, unsigned layerMask,
                                                      bool includeTriggers) {
    if (!(radius > 0)) return std::nullopt;
    SyncForQuery();
    const b2BroadPhase& broadPhase = b2world_->GetContactManager().m_broadPhase;
    OverlapQuery query(broadPhase, center, radius, layerMask, includeTriggers);
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    broadPhase.Query(&query, box);
    if (includeTriggers) {
        index_->sensors.ForEachOverlapping(
            box, [&](const detail::SensorProxy& sensor) { query.Consider(*sensor.fixture, sensor.child); });
    }
    return query.Best();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                                                bool includeTriggers) {
    float length = direction.Magnitude();
    if (!(length > 0) || !(distance > 0)) return std::nullopt;
    SyncForQuery();
    Vec2 end = origin + direction * (distance / length);
    RayQuery query(layerMask, includeTriggers);
    b2world_->RayCast(&query, detail::ToB2(origin), detail::ToB2(end));
    if (includeTriggers) {
        b2RayCastInput input;
        input.p1 = detail::ToB2(origin);
        input.p2 = detail::ToB2(end);
        input.maxFraction = query.hit_ ? query.hit_->distance : 1.0f;
        query.sensors_ = &index_->sensors;
        index_->sensors.Tree().RayCast(&query, input);
    }
    if (query.hit_) query.hit_->distance *= distance;  // the fraction of the ray, in world units
    return query.hit_;
}

}  // namespace engine
