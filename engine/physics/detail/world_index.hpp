#pragma once
// Engine-internal: the physics world's lookup tables and per-step lists, shared by its source files.

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/sensor_system.hpp"
#include "engine/physics/detail/step_state.hpp"

namespace engine {

class SceneObject;

struct PhysicsWorldIndex {
    std::unordered_map<const SceneObject*, detail::BodyRecord*> bodyOf;
    std::unordered_map<int, detail::ColliderRecord*> colliderOf;  // by collider instance id
    std::vector<detail::BodyRecord*> moved;
    std::vector<detail::BodyRecord*> movers;        // Box2D bodies that may have moved in this step
    std::vector<detail::ColliderRecord*> outlined;  // colliders built of outlines (tile maps)
    detail::SensorSystem sensors;
    // Counts fixtures made and destroyed and bodies turned into or out of free sensors: while it stays
    // the same, what the sensor system remembers of its partners is current.
    uint64_t shapeChanges = 0;
    // Counts those of solid (non-trigger) fixtures alone, the latest of them kept with the box they
    // changed, oldest first: a bullet fired or a block blinking across the level changes no wall here.
    uint64_t solidShapeChanges = 0;
    struct SolidShapeChange {
        uint64_t at = 0;
        b2AABB box;
    };
    std::vector<SolidShapeChange> solidChanges;
    static constexpr size_t kKeptSolidChanges = 64;
    // Counts moves of bodies (by code, by their velocity, or to another layer); see BodyRecord::movedAt.
    uint64_t moveClock = 0;
    // The latest moves, each with the body's movedAt then, and bodies whose records were taken into use
    // again (with the movedAt they kept), counted by `moves`: a watcher looks at those since it last
    // looked rather than at every body.
    struct Move {
        detail::BodyRecord* body = nullptr;
        uint64_t at = 0;
    };
    static constexpr size_t kKeptMoves = 256;
    std::array<Move, kKeptMoves> recentMoves;
    uint64_t moves = 0;
    detail::StepMoves stepMoves;  // the colliders marked moved in the step being made
    // Entries of the two lookups that were taken out, kept to be filled again: a collider switched off
    // and on (a blinking block) allocates nothing.
    std::vector<decltype(bodyOf)::node_type> spareBodyEntries;
    std::vector<decltype(colliderOf)::node_type> spareColliderEntries;
};

}  // namespace engine
