/*
 * Runs one fixed physics step: transforms of objects go into Box2D, the solver moves the bodies,
 * the results go back to the objects, and the contacts are gathered and delivered. Changes made by
 * code wait in changed_ (transforms and layers) and dirty_ (colliders to rebuild), which Step
 * empties before Box2D runs. Each body record keeps the position, angle and transform version last
 * synced, which tells moves by code from moves by physics. The lists of moved bodies in index_
 * serve the pair searches after the solver and are cleared before delivery.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/shape_factory.hpp"
#include "engine/physics/detail/static_pair_finder.hpp"
#include "engine/physics/detail/world_index.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

// Box2D's recommended iteration counts; enough for stacks of a few boxes.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// A body resting on a platform that code moves down falls after it and lags behind for a few steps;
// its contact goes on while the gap stays below this (a quarter tile), as long as the platform moved in
// that step.
constexpr float kRiderMargin = 0.25f;

// The flag lasts until Step resets it after the pair searches, so the answer holds only while a
// step's contacts are gathered. Dynamic bodies are ruled out by type because a rebuild marks
// bodies of any type as moved.
bool MovedByCode(const detail::BodyRecord& body) {
    return body.movedThisStep && body.body->GetType() != b2_dynamicBody;
}

float Gap(const b2Contact& c) {
    b2DistanceInput input;
    input.proxyA.Set(c.GetFixtureA()->GetShape(), c.GetChildIndexA());
    input.proxyB.Set(c.GetFixtureB()->GetShape(), c.GetChildIndexB());
    input.transformA = c.GetFixtureA()->GetBody()->GetTransform();
    input.transformB = c.GetFixtureB()->GetBody()->GetTransform();
    // Measures between surfaces, not cores: two circles of radius 0.5 with centres 1.2 apart give
    // 0.2. Overlapping shapes give 0.
    input.useRadii = true;
    b2SimplexCache cache;
    // Box2D leaves a new cache uninitialised; a count of 0 makes b2Distance start without an
    // earlier simplex.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    return out.distance;
}

}  // namespace

// Members are built in the order of their declaration, so settings_ is loaded before the filter
// and the Box2D world read it. The Box2D world keeps a raw pointer to filter_, which is declared
// before it and so is destroyed after it.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      settings_(LoadPhysicsSettings()),
      filter_(std::make_unique<detail::LayerFilter>(settings_.collisionMasks.data())),
      b2world_(std::make_unique<b2World>(detail::ToB2(settings_.gravity))),
      contacts_(std::make_unique<detail::ContactTracker>()),
      staticPairs_(std::make_unique<detail::StaticPairFinder>()),
      index_(std::make_unique<PhysicsWorldIndex>()) {
    changed_.reserve(64);
    // A body resting on a platform that code moves away must fall at once; Box2D does not wake
    // sleeping bodies when a static body is teleported.
    b2world_->SetAllowSleeping(false);
    b2world_->SetContactFilter(filter_.get());
    hookId_ = world_.AddHook(FramePhase::FixedStep, [this] { Step(); });
}

// The hook captured this, so it goes first. Components hold raw pointers to records that die with
// bodies_; clearing them lets a Rigidbody2D that lives on fall back to its stored values.
PhysicsWorld::~PhysicsWorld() {
    world_.RemoveHook(hookId_);
    for (auto& body : bodies_) {
        body->object->SetChangeListener(nullptr);
        if (body->rigidbody) body->rigidbody->record_ = nullptr;
        for (auto& c : body->colliders)
            c->collider->record_ = nullptr;
    }
}

Vec2 PhysicsWorld::Gravity() const {
    return detail::FromB2(b2world_->GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 gravity) {
    b2world_->SetGravity(detail::ToB2(gravity));
}

// Box2D does not filter existing contacts again by itself, so each fixture is told to. Marking the
// bodies as moved has the pairs that Box2D does not collide searched again too.
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    settings_.SetLayersCollide(a, b, collide);
    for (auto& body : bodies_) {
        for (auto& c : body->colliders) {
            for (b2Fixture* f : c->fixtures)
                f->Refilter();
        }
        if (body->freeSensor) index_->sensors.Refilter(*body);
        MarkMoved(*body);
    }
}

// --- the step ---

void PhysicsWorld::PushTransforms() {
    if (changed_.empty()) return;
    // In the order of the bodies' list, as a walk over all of them would go: the order of Box2D's moves
    // changes what it finds.
    std::sort(changed_.begin(), changed_.end(),
              [](const detail::BodyRecord* a, const detail::BodyRecord* b) { return a->index < b->index; });
    for (detail::BodyRecord* changed : changed_) {
        detail::BodyRecord& record = *changed;
        assert(InWorld(record) && "a body leaves the list of changes as it leaves the world");
        record.queued = false;
        SceneObject& object = *record.object;
        // A body may be queued for its layer alone; an unchanged version then spares it the
        // teleport.
        uint64_t version = object.TransformVersion();
        if (version != record.syncedVersion) {
            record.syncedVersion = version;
            Vec3 p = object.Position();
            b2Vec2 position{p.x, p.y};
            float angle = object.Rotation() * kDegToRad;
            // The synced position changes only for a place in range, so the SetTransform below
            // puts a body that left the range back at its last good place. outOfRange holds back
            // further warnings until a move in range resets it.
            if (detail::InBox2DRange(position, angle)) {
                record.syncedPosition = position;
                record.syncedAngle = angle;
                record.outOfRange = false;
            } else if (!record.outOfRange) {
                log::Warning("physics: " + object.Name() +
                             " moved beyond the physics world's range; its body stays where it was");
                record.outOfRange = true;
            }
            record.body->SetTransform(record.syncedPosition, record.syncedAngle);
            NoteMove(record);
            Vec2 scale = object.LossyScale().XY();
            // A Box2D transform has no scale; the fixtures' shapes must be rebuilt for it, which
            // ApplyPendingRebuilds does after this push.
            if (!(scale == record.syncedScale)) {
                record.syncedScale = scale;
                for (auto& c : record.colliders)
                    MarkChanged(*c->collider);
            }
            if (record.body->GetType() != b2_dynamicBody) MarkMoved(record);
            if (record.freeSensor) index_->sensors.Moved(record);
        }
        // Checked apart from the version, so that a change of layer without a move still takes
        // effect.
        if (object.Layer() != record.layer) {
            record.layer = object.Layer();
            NoteMove(record);
            for (auto& c : record.colliders) {
                for (b2Fixture* f : c->fixtures)
                    f->Refilter();
            }
            if (record.freeSensor) index_->sensors.Refilter(record);
            MarkMoved(record);
        }
    }
    changed_.clear();
}

void PhysicsWorld::ApplyPendingRebuilds() {
    // The loop walks its own vector, so a collider added to dirty_ meanwhile cannot invalidate it.
    std::vector<detail::ColliderRecord*> dirty = std::move(dirty_);
    dirty_.clear();
    for (detail::ColliderRecord* record : dirty) {
        record->dirty = false;
        DestroyFixtures(*record);
        BuildFixtures(*record);
        UpdateBodyType(*record->body);
        // New shapes can touch others although the body stayed in place.
        MarkMoved(*record->body);
    }
}

void PhysicsWorld::PullTransforms() {
    for (auto& owned : bodies_) {
        detail::BodyRecord& record = *owned;
        b2Body& body = *record.body;
        if (body.GetType() == b2_staticBody) continue;
        // Dynamic and kinematic bodies join the movers even at rest; static ones are added in
        // Step, and only if they moved.
        index_->movers.push_back(&record);
        // Compared with what the body was given, so that a body at rest never rewrites its object.
        b2Vec2 p = body.GetPosition();
        float angle = body.GetAngle();
        bool moved = p != record.syncedPosition;
        bool turned = angle != record.syncedAngle;
        if (!moved && !turned) continue;
        SceneObject& object = *record.object;
        // The body is where its object is put: it needs no push (the children moved with it do).
        const bool queued = record.queued;
        record.queued = true;
        if (moved) object.SetPosition({p.x, p.y, object.Position().z});
        if (turned) object.SetRotation(angle * kRadToDeg);
        record.queued = queued;
        record.syncedPosition = p;
        record.syncedAngle = angle;
        // Read after the writes above, which change it; an older version would make a later push
        // take this move for one by code.
        record.syncedVersion = object.TransformVersion();
        NoteMove(record);
        if (body.GetType() == b2_kinematicBody) MarkMoved(record);
    }
}

// The push comes before the rebuilds because a changed scale marks colliders for rebuilding, and
// both must be done before Box2D steps.
void PhysicsWorld::Step() {
    PushTransforms();
    ApplyPendingRebuilds();
    b2world_->Step(Time::FixedDeltaTime(), kVelocityIterations, kPositionIterations);
    PullTransforms();

    contacts_->BeginStep();
    index_->stepMoves.Begin(index_->moved);
    contacts_->HoldResting(index_->stepMoves);
    for (b2Contact* c = b2world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        detail::ColliderRecord* ra = detail::RecordOf(fa);
        detail::ColliderRecord* rb = detail::RecordOf(fb);
        // A collider destroyed earlier in this frame is still built until the end of the frame.
        if (!ra->collider->IsAlive() || !rb->collider->IsAlive()) continue;
        // Box2D keeps a contact as long as the enlarged bounding boxes overlap, so the list also
        // holds pairs that do not touch.
        if (!c->IsTouching()) {
            KeepRiderTouching(*c, *ra, *rb);
            continue;
        }
        // Box2D computes no manifold for sensors, so there is no point or normal to pass on.
        if (fa->IsSensor() || fb->IsSensor()) {
            contacts_->Add(*ra, *rb, true, nullptr, false);
            continue;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Only the first point is reported, though a box lying flat has a pointCount of 2. The
        // normal points from A to B, as ra and rb are ordered. Velocities are those after the
        // solver and include spin: 2 radians per second at 0.5 from the centre of mass adds 1 unit
        // per second.
        detail::ContactData data;
        data.point = detail::FromB2(wm.points[0]);
        data.normal = detail::FromB2(wm.normal);
        data.velocityA = detail::FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
        data.velocityB = detail::FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
        data.pointCount = c->GetManifold()->pointCount;
        contacts_->Add(*ra, *rb, false, &data, false);
    }
    staticPairs_->Find(*b2world_, index_->moved, index_->shapeChanges, *filter_, *contacts_);
    for (detail::BodyRecord* body : index_->moved) {
        if (body->body->GetType() == b2_staticBody) index_->movers.push_back(body);
    }
    index_->sensors.FindPairs(*b2world_, index_->movers, index_->colliderOf, index_->shapeChanges, *filter_,
                              *contacts_, index_->stepMoves);
    index_->movers.clear();
    for (detail::BodyRecord* body : index_->moved)
        body->movedThisStep = false;
    index_->moved.clear();

    // Delivered last, when the lists are empty, so that what a behaviour moves in response is kept
    // for the next step.
    contacts_->EndStepAndDeliver();
}

// Needs a moved carrier on one side, a dynamic body on the other and a touch in the step before,
// so a body that only falls close to a platform gets no early contact. With a gap of 0.1 the
// contact goes on; at 0.25 it ends. The distance is computed last, for the few pairs that pass the
// rest.
void PhysicsWorld::KeepRiderTouching(const b2Contact& c, detail::ColliderRecord& a,
                                     detail::ColliderRecord& b) {
    if (c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor()) return;
    bool aCarries = MovedByCode(*a.body) && b.body->body->GetType() == b2_dynamicBody;
    bool bCarries = MovedByCode(*b.body) && a.body->body->GetType() == b2_dynamicBody;
    if (!aCarries && !bCarries) return;
    const detail::TouchingPair* before = contacts_->Previous(a, b, false);
    if (before && Gap(c) < kRiderMargin) contacts_->KeepTouching(*before);
}

}  // namespace engine
