#pragma once
// What a level's physics world is made of, in plain numbers: every body the engine built for the loaded
// level (the tile maps' merged outline loops, the player's box, trigger areas, items), with its shapes,
// type, settings and layer. The bare Box2D baseline builds its own world from this, so both sides step
// exactly the same shapes.

#include <cstdint>
#include <vector>

#include "engine/scene/object.hpp"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace baselines {

struct Point {
    float x = 0;
    float y = 0;
};

struct WorldShape {
    enum class Kind { Box, Circle, Loop };
    Kind kind = Kind::Box;
    Point center;
    Point halfSize;   // boxes
    float angle = 0;  // radians
    float radius = 0;
    std::vector<Point> loop;  // corners, counter-clockwise around solids
    bool trigger = false;
    float friction = 0;
    float bounciness = 0;
};

struct WorldBody {
    enum class Type { Static, Kinematic, Dynamic };
    Type type = Type::Static;
    Point position;
    float angle = 0;  // radians
    Point velocity;
    float gravityScale = 1;
    bool fixedRotation = false;
    int layer = 0;
    bool player = false;
    std::vector<WorldShape> shapes;
};

struct LevelWorld {
    Point gravity;
    float fixedStep = 0.02f;
    uint32_t layerMasks[32] = {};  // the layers each layer collides with
    std::vector<WorldBody> bodies;
    int ShapeCount() const;
    int TriggerCount() const;
};

// Reads the physics world of the level loaded in `world`; the player is the object tagged "Player".
// `owners` (if given) receives the object each body was read from, in the order of `bodies`.
LevelWorld ReadLevelWorld(engine::World& world,
                          std::vector<engine::Ref<engine::SceneObject>>* owners = nullptr);

}  // namespace baselines
