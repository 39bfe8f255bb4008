#pragma once
// How a level's own code moves its bodies: lifts, swings, pulleys, turning and sliding blocks are moved
// by behaviours, not by Box2D, and blinking blocks switch their colliders off and on. This notes, frame
// after frame, where the game has each body that is neither dynamic nor the player's and whether its
// colliders are on, and keeps the bodies that changed; the bare Box2D baseline can replay them as
// teleports and as bodies turned off and on (as the engine moves a body that code moved), so that it
// steps the same moving world. Bodies whose colliders were all off when the world was read, and objects
// made later (bullets), are in neither world.

#include <vector>

#include "bench/baselines/level_world.hpp"
#include "engine/scene/object.hpp"

namespace engine {
class SceneObject;
}

namespace baselines {

struct Pose {
    float x = 0;
    float y = 0;
    float angle = 0;  // radians
    bool enabled = true;
    bool operator==(const Pose&) const = default;
};

// The poses of one body of LevelWorld::bodies (by index), one a game frame.
struct BodyTrack {
    int body = 0;
    std::vector<Pose> poses;
};

class MotionRecorder {
public:
    // `owners`: the objects of the level's bodies, as ReadLevelWorld gives them.
    MotionRecorder(const LevelWorld& level, std::vector<engine::Ref<engine::SceneObject>> owners);
    // Notes every watched body's pose; once after each game frame.
    void Record();
    // The watched bodies that moved, each with its pose at every recorded frame.
    std::vector<BodyTrack> Tracks() const;

private:
    std::vector<engine::Ref<engine::SceneObject>> owners_;
    std::vector<BodyTrack> tracks_;
};

}  // namespace baselines
