/*
 * Copies the physics side of a live engine world into a plain LevelWorld: global settings, layer
 * pairs and one body for each object with an active collider. Each collider adds its shapes to its
 * owner's body, with the owner's scale applied and angles turned into radians. Bodies stand in the
 * order in which their first active collider was found, and the optional owners list has the same
 * order, so that MotionRecorder can match the two by index.
 */
#include "bench/baselines/level_world.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_shape.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace baselines {
namespace {

constexpr float kDegToRad = 0.017453292f;

Point Scaled(engine::Vec2 p, engine::Vec2 scale) {
    return {p.x * scale.x, p.y * scale.y};
}

// Offsets and loop points keep the scale's sign, so a negative scale mirrors them, while extents
// take absolute values: a box 2 wide at scale -1.5 has a half width of 1.5.
WorldShape ToShape(const engine::ColliderShape& s, engine::Vec2 scale) {
    WorldShape out;
    out.center = Scaled(s.center, scale);
    switch (s.kind) {
        case engine::ColliderShape::Kind::Box:
            out.kind = WorldShape::Kind::Box;
            out.halfSize = {std::abs(s.size.x * scale.x) / 2, std::abs(s.size.y * scale.y) / 2};
            out.angle = s.angle * kDegToRad;
            break;
        case engine::ColliderShape::Kind::Circle:
            out.kind = WorldShape::Kind::Circle;
            // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2,
            // -3) gives 1.5.
            out.radius = std::abs(s.radius) * std::max(std::abs(scale.x), std::abs(scale.y));
            break;
        case engine::ColliderShape::Kind::ChainLoop:
            out.kind = WorldShape::Kind::Loop;
            for (engine::Vec2 p : s.points)
                out.loop.push_back(Scaled(p, scale));
            break;
    }
    return out;
}

}  // namespace

int LevelWorld::ShapeCount() const {
    int n = 0;
    for (const WorldBody& b : bodies)
        n += static_cast<int>(b.shapes.size());
    return n;
}

int LevelWorld::TriggerCount() const {
    int n = 0;
    for (const WorldBody& b : bodies) {
        for (const WorldShape& s : b.shapes)
            n += s.trigger ? 1 : 0;
    }
    return n;
}

LevelWorld ReadLevelWorld(engine::World& world, std::vector<engine::Ref<engine::SceneObject>>* owners) {
    LevelWorld level;
    auto& physics = world.Service<engine::PhysicsWorld>();
    level.gravity = {physics.Gravity().x, physics.Gravity().y};
    level.fixedStep = engine::Time::FixedDeltaTime();
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) {
            // Bit b of mask a means that the two layers collide: a layer that meets only layers 0
            // and 5 has mask 0x21.
            if (physics.LayersCollide(a, b)) level.layerMasks[a] |= 1u << b;
        }
    }
    // If no object has the tag this is null, and no body is marked as the player's.
    engine::SceneObject* player = world.FindWithTag("Player");
    // One body per object with colliders, as the engine makes them.
    std::vector<engine::SceneObject*> bodyOwners;
    for (engine::Collider* collider : world.FindObjectsOfType<engine::Collider>()) {
        // An object whose colliders are all inactive gets no body at all.
        if (!collider->IsActiveAndEnabled()) continue;
        engine::SceneObject* owner = &collider->Owner();
        size_t index = 0;
        // Owners and bodies are appended together, so the position found here is also the body's
        // index. A second collider on the same object finds the existing entry and adds to that
        // body.
        while (index < bodyOwners.size() && bodyOwners[index] != owner)
            ++index;
        if (index == bodyOwners.size()) {
            bodyOwners.push_back(owner);
            WorldBody body;
            engine::Vec3 p = owner->Position();
            body.position = {p.x, p.y};
            body.angle = owner->Rotation() * kDegToRad;
            body.layer = owner->Layer();
            body.player = owner == player;
            // With no rigidbody, or a disabled one, the body keeps WorldBody's default type,
            // velocity, gravity scale and rotation setting.
            if (engine::Rigidbody2D* rb = collider->AttachedRigidbody(); rb && rb->IsActiveAndEnabled()) {
                body.type = rb->GetBodyType() == engine::BodyType::Dynamic     ? WorldBody::Type::Dynamic
                            : rb->GetBodyType() == engine::BodyType::Kinematic ? WorldBody::Type::Kinematic
                                                                               : WorldBody::Type::Static;
                body.velocity = {rb->Velocity().x, rb->Velocity().y};
                body.gravityScale = rb->GravityScale();
                body.fixedRotation = rb->FixedRotation();
            }
            level.bodies.push_back(std::move(body));
        }
        // One collider may build several shapes; they all share its trigger flag, friction and
        // bounciness.
        std::vector<engine::ColliderShape> shapes;
        collider->BuildShapes(shapes);
        engine::Vec2 scale = owner->LossyScale().XY();
        for (const engine::ColliderShape& s : shapes) {
            WorldShape shape = ToShape(s, scale);
            shape.trigger = collider->IsTrigger();
            shape.friction = collider->Friction();
            shape.bounciness = collider->Bounciness();
            level.bodies[index].shapes.push_back(std::move(shape));
        }
    }
    // Replaces whatever the caller's list held; entry i owns `level.bodies[i]`.
    if (owners) owners->assign(bodyOwners.begin(), bodyOwners.end());
    return level;
}

}  // namespace baselines
