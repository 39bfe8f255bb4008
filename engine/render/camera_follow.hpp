#pragma once
// Moves its camera after a target, smoothly, and keeps the view inside the level's bounds.
//
//   {"type": "CameraFollow", "target": {"$ref": 3}, "damping": 0.15, "offset": [0, 1],
//    "useBounds": true, "boundsMin": [0, -2], "boundsMax": [120, 20]}

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

class Camera;

class CameraFollow : public Behaviour {
public:
    Ref<SceneObject> target;
    // Followed when no target is given (found by name when the behaviour starts, and again while missing);
    // none by default: the level data names it.
    std::string targetName;
    // Seconds of game time in which the camera closes about two thirds of the gap; 0 follows exactly.
    float damping = 0.15f;
    Vec2 offset;
    // The view never shows anything outside these world bounds (centred where the level is too small).
    bool useBounds = false;
    Vec2 boundsMin;
    Vec2 boundsMax;

    // Jumps straight to where the camera should be (after a scene load or a respawn).
    void SnapToTarget();
    // Where the camera would rest for a target position.
    Vec2 RestingPosition(Vec2 targetPosition) const;

    static void Reflect(TypeBuilder<CameraFollow>& t);

protected:
    // Before the first frame: finds the target and snaps to it.
    void Start() override;
    // Every frame after all updates: moves towards the target.
    void LateUpdate() override;

private:
    SceneObject* Target();
    // The camera whose view the bounds hold, asked every frame.
    mutable ComponentLookup<Camera> camera_;
};

}  // namespace engine
