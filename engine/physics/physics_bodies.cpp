// The physics world's bodies and colliders: how components join and leave it, and what Box2D body and
// shapes stand for them.
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/shape_factory.hpp"
#include "engine/physics/detail/world_index.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {
namespace {

// Goes up with each collider registered, also when its record is a reused one, so serials order
// colliders by registration.
uint64_t g_nextSerial = 1;

// Fills a spare map node instead of allocating one; a node's key may be changed while it is
// outside a map. The key must not be in the map yet, since both ways of inserting leave an
// existing entry as it is.
template <class Map, class Spares, class Key, class Value>
void InsertReusing(Map& map, Spares& spares, Key key, Value value) {
    if (spares.empty()) {
        map.emplace(key, value);
        return;
    }
    auto entry = std::move(spares.back());
    spares.pop_back();
    entry.key() = key;
    entry.mapped() = value;
    map.insert(std::move(entry));
}

// A key that is not in the map gives an empty node, which is not kept.
template <class Map, class Spares, class Key>
void EraseKeeping(Map& map, Spares& spares, const Key& key) {
    auto entry = map.extract(key);
    if (!entry.empty()) spares.push_back(std::move(entry));
}

// A spare comes back with the values of its last use. The caller resets them, except those meant
// to live on, such as a body's movedAt and a collider's build count.
template <class T>
std::unique_ptr<T> Reuse(std::vector<std::unique_ptr<T>>& spares) {
    if (spares.empty()) return std::make_unique<T>();
    std::unique_ptr<T> record = std::move(spares.back());
    spares.pop_back();
    return record;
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

// Each layer has a word with one bit per other layer: for a on layer 2 and b on layer 5, bit 5 of
// masks_[2] decides. The & 31 keeps both the index and the shift within 32 layers.
bool LayerFilter::Collide(const ColliderRecord& a, const ColliderRecord& b) const {
    return (masks_[a.body->layer & 31] >> (b.body->layer & 31)) & 1u;
}

uint32_t LayerFilter::MaskOf(const ColliderRecord& a) const {
    return masks_[a.body->layer & 31];
}

// A fixture without a record collides with nothing.
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRecord* ra = RecordOf(a);
    const ColliderRecord* rb = RecordOf(b);
    return ra && rb && Collide(*ra, *rb);
}

}  // namespace detail

// --- registration ---

detail::BodyRecord& PhysicsWorld::BodyFor(SceneObject& object) {
    // An object has one record and one Box2D body, shared by its colliders and its rigid body;
    // whichever registers first creates them.
    auto it = index_->bodyOf.find(&object);
    if (it != index_->bodyOf.end()) return *it->second;
    std::unique_ptr<detail::BodyRecord> record = Reuse(spareBodies_);
    record->rigidbody = nullptr;
    record->colliders.clear();
    record->movedThisStep = false;
    record->object = &object;
    Vec3 p = object.Position();
    b2BodyDef def;
    def.type = b2_staticBody;
    // Enabled once its first shapes show what it is: a free sensor never enters Box2D's broad phase.
    def.enabled = false;
    // Has to agree with the disabled body: UpdateBodyType calls SetEnabled only when this flag
    // flips, so starting from false would leave a solid body disabled.
    record->freeSensor = true;
    def.position = {p.x, p.y};
    def.angle = object.Rotation() * kDegToRad;
    if (!detail::InBox2DRange(def.position, def.angle)) {
        log::Warning("physics: " + object.Name() +
                     " lies beyond the physics world's range; its body stays at the origin");
        def.position = {0, 0};
        def.angle = 0;
        record->outOfRange = true;
    }
    // The record's address stays the same while its unique_ptr moves between bodies_ and
    // spareBodies_, so Box2D may hold it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(record.get());
    record->body = b2world_->CreateBody(&def);
    record->syncedPosition = def.position;
    record->syncedAngle = def.angle;
    record->syncedVersion = object.TransformVersion();
    // BuildFixtures scales the shapes by this value, not by the scale the object has at that time.
    record->syncedScale = object.LossyScale().XY();
    record->layer = object.Layer();
    // The slot that the push_back below gives the record; InWorld and ReleaseBodyIfUnused rely on
    // it.
    record->index = bodies_.size();
    record->changed = &changed_;
    record->queued = false;
    object.SetChangeListener(record.get());
    // A record taken into use again keeps its movedAt: watchers see it as they would any moved body.
    if (record->movedAt != 0) NoteMoveEntry(*record);
    // Taken before the move below empties `record`.
    detail::BodyRecord& ref = *record;
    InsertReusing(index_->bodyOf, index_->spareBodyEntries, static_cast<const SceneObject*>(&object),
                  record.get());
    bodies_.push_back(std::move(record));
    return ref;
}

// Does nothing while a collider or a rigid body still uses the record.
void PhysicsWorld::ReleaseBodyIfUnused(detail::BodyRecord& record) {
    if (!record.colliders.empty() || record.rigidbody) return;
    b2world_->DestroyBody(record.body);
    record.object->SetChangeListener(nullptr);
    if (record.queued) std::erase(changed_, &record);
    record.queued = false;
    // These lists hold plain pointers, and the record may soon stand for another object, so it
    // must leave them now.
    std::erase(index_->moved, &record);
    std::erase(index_->movers, &record);
    EraseKeeping(index_->bodyOf, index_->spareBodyEntries, static_cast<const SceneObject*>(record.object));
    size_t i = record.index;
    // Removes by swapping with the last entry: of 5 bodies with i = 1, the one in slot 4 moves to
    // slot 1 and gets index 1. When the record is itself the last, the swap changes nothing.
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    spareBodies_.push_back(std::move(bodies_.back()));  // `record`, kept for the next body
    bodies_.pop_back();
}

void PhysicsWorld::Register(Collider& collider) {
    assert(!collider.record_ && "a collider joins the physics world once");
    detail::BodyRecord& body = BodyFor(collider.Owner());
    std::unique_ptr<detail::ColliderRecord> record = Reuse(spareColliders_);
    // A reused record keeps its build count: shapes remembered from its last use stay stale.
    record->collider = &collider;
    record->ref = &collider;
    record->id = collider.InstanceId();
    record->serial = g_nextSerial++;
    record->body = &body;
    record->fixtures.clear();
    record->sensorProxies.clear();
    record->dirty = false;
    record->trigger = false;
    record->outlines = false;
    collider.record_ = record.get();
    InsertReusing(index_->colliderOf, index_->spareColliderEntries, record->id, record.get());
    body.colliders.push_back(std::move(record));
    // The record must be among the body's colliders and built before UpdateBodyType runs, which
    // goes through that list and reads the trigger flag set by BuildFixtures.
    BuildFixtures(*collider.record_);
    UpdateBodyType(body);
    MarkMoved(body);
}

void PhysicsWorld::Unregister(Collider& collider) {
    detail::ColliderRecord* record = collider.record_;
    if (!record) return;
    detail::BodyRecord& body = *record->body;
    // Comes first, while the Box2D body surely exists: ReleaseBodyIfUnused below may destroy it.
    DestroyFixtures(*record);
    std::erase(dirty_, record);
    EraseKeeping(index_->colliderOf, index_->spareColliderEntries, record->id);
    collider.record_ = nullptr;
    auto it = std::find_if(body.colliders.begin(), body.colliders.end(),
                           [&](const auto& c) { return c.get() == record; });
    // Keeps the record alive after it leaves the body, since its contacts are still to be ended.
    std::unique_ptr<detail::ColliderRecord> owned = std::move(*it);
    body.colliders.erase(it);
    // Losing a collider can change what the body is: a static body with a wall and a trigger
    // becomes a free sensor when the wall goes.
    UpdateBodyType(body);
    ReleaseBodyIfUnused(body);
    // The exits run game code, which may change the physics world: everything above is settled first.
    contacts_->EndContactsOf(*owned, collider.IsAlive());
    owned->ref = nullptr;
    owned->collider = nullptr;
    // Only now, after the exits: a collider that game code registers during them cannot be handed
    // this record while it is still in use.
    spareColliders_.push_back(std::move(owned));
}

// Only queues the record; nothing is rebuilt here. The dirty flag keeps it from entering dirty_
// twice.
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
    // Comes after UpdateBodyType because Box2D ignores a velocity set on a static body, which is
    // how BodyFor creates them.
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
    // Without its rigid body the record counts as static, and Box2D clears the velocity of a body
    // turned static, so the velocities had to be read before this.
    UpdateBodyType(*body);
    ReleaseBodyIfUnused(*body);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rigidbody) {
    if (rigidbody.record_) UpdateBodyType(*rigidbody.record_);
}

// Brings the Box2D body in line with its rigid body and colliders, and has to run after either
// changes. Running it again without a change marks nothing as moved.
void PhysicsWorld::UpdateBodyType(detail::BodyRecord& record) {
    BodyType declared = record.rigidbody ? record.rigidbody->bodyType_ : BodyType::Static;
    // A body without colliders is not a free sensor, so a rigid body registered before its
    // colliders still gets an enabled body.
    bool allTriggers = !record.colliders.empty();
    for (const auto& c : record.colliders)
        allTriggers = allTriggers && c->trigger;
    bool freeSensor = declared == BodyType::Static && allTriggers;
    b2Body& body = *record.body;
    if (freeSensor != record.freeSensor) {
        record.freeSensor = freeSensor;
        ++index_->shapeChanges;
        // Disabling takes the body's shapes out of Box2D's broad phase; the sensor system pairs them.
        body.SetEnabled(!freeSensor);
        MarkMoved(record);
    }
    // Stands outside the test for a flip because a collider may join a body that already is a free
    // sensor. The tests for empty keep a collider from being added or removed twice.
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
    // A mass_ of zero or less keeps the mass the body has now.
    float wanted = record.rigidbody->mass_ > 0 ? record.rigidbody->mass_ : data.mass;
    // Box2D leaves a dynamic body without shapes massless, and a massless body never moves.
    if (!(wanted > 0)) wanted = 1;
    // Box2D's inertia is about the body's origin, but only the part about the centre of mass
    // scales with the mass ratio. With mass 2, I = 3 and a centre at distance 1, the inner part is
    // 3 - 2 = 1; a wanted mass of 4 gives 1 * 2 + 4 = 6.
    if (data.mass > 0) {
        float centerTerm = b2Dot(data.center, data.center);
        float inertiaAtCenter = data.I - data.mass * centerTerm;
        data.I = inertiaAtCenter * (wanted / data.mass) + wanted * centerTerm;
    } else {
        // With no inertia Box2D gives the body no angular response: forces move it but do not spin
        // it.
        data.center = {0, 0};
        data.I = 0;
    }
    data.mass = wanted;
    record.body->SetMassData(&data);
}

// Expects a record without fixtures: new ones are appended, and a record with outlines would enter
// `outlined` a second time. A rebuild has to call DestroyFixtures first.
void PhysicsWorld::BuildFixtures(detail::ColliderRecord& record) {
    Collider& collider = *record.collider;
    // A member buffer, so that its room is kept from one build to the next.
    std::vector<ColliderShape>& shapes = shapes_;
    shapes.clear();
    collider.BuildShapes(shapes);
    record.outlines = std::any_of(shapes.begin(), shapes.end(), [](const ColliderShape& s) {
        return s.kind == ColliderShape::Kind::ChainLoop;
    });
    if (record.outlines) index_->outlined.push_back(&record);
    b2FixtureDef def;
    def.friction = collider.friction_;
    def.restitution = collider.bounciness_;
    // Gives Box2D a mass, centre and inertia to start from, which ApplyMass scales to the wanted
    // mass.
    def.density = 1;
    def.isSensor = collider.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    detail::CreateFixtures(*record.body->body, shapes, record.body->syncedScale, def, collider.Owner().Name(),
                           record.fixtures);
    record.trigger = collider.isTrigger_;
    ++record.build;
    ++index_->shapeChanges;
    NoteSolidChange(record);
    // Box2D works the mass out anew when a fixture with density is added, which overwrites the one
    // the rigid body asked for.
    ApplyMass(*record.body);
}

void PhysicsWorld::DestroyFixtures(detail::ColliderRecord& record) {
    ++index_->shapeChanges;
    // Noted before the fixtures go, as BuildFixtures notes it after they are made, so the record
    // has its shapes both times.
    NoteSolidChange(record);
    // The sensor system's proxies point at the fixtures.
    if (!record.sensorProxies.empty()) index_->sensors.Remove(record);
    if (record.outlines) std::erase(index_->outlined, &record);
    record.outlines = false;
    // Box2D takes each fixture's share out of the body's mass; Unregister sets the wanted mass
    // again through UpdateBodyType.
    for (b2Fixture* f : record.fixtures)
        record.body->body->DestroyFixture(f);
    record.fixtures.clear();
}

// Lists the body once for the step, with the flag as the guard. NoteMove is separate: it stamps
// the move clock that watchers compare with.
void PhysicsWorld::MarkMoved(detail::BodyRecord& record) {
    if (record.movedThisStep) return;
    record.movedThisStep = true;
    index_->moved.push_back(&record);
}

void PhysicsWorld::NoteMove(detail::BodyRecord& record) {
    record.movedAt = ++index_->moveClock;
    NoteMoveEntry(record);
}

// A ring of the latest 256 moves: entry 256 goes to slot 0 again, over the oldest. `moves` itself
// keeps counting, so a watcher can tell how many came since it last looked.
void PhysicsWorld::NoteMoveEntry(detail::BodyRecord& record) {
    index_->recentMoves[index_->moves++ % PhysicsWorldIndex::kKeptMoves] = {&record, record.movedAt};
}

// A released record keeps its old index, which may now belong to another body or lie past the end;
// hence both tests.
bool PhysicsWorld::InWorld(const detail::BodyRecord& record) const {
    return record.index < bodies_.size() && bodies_[record.index].get() == &record;
}

// Counts the fixtures made, so shapes that were left out do not show.
int PhysicsWorld::ShapeCount(const Collider& collider) const {
    return collider.record_ ? static_cast<int>(collider.record_->fixtures.size()) : 0;
}

// A chain loop has one child per edge, so an outline of 4 corners adds 4, while a box or a circle
// adds 1.
int PhysicsWorld::EdgeCount(const Collider& collider) const {
    if (!collider.record_) return 0;
    int edges = 0;
    for (const b2Fixture* f : collider.record_->fixtures)
        edges += f->GetShape()->GetChildCount();
    return edges;
}

}  // namespace engine
