/*
 * Samples the pose of each watched body into its own track and hands back only the tracks in which
 * something changed. The constructor fixes the watched set; each Record() then appends to those
 * same tracks, and Tracks() copies out the ones that moved.
 */
#include "bench/baselines/body_motion.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"

namespace baselines {
namespace {

constexpr float kDegToRad = 0.017453292f;

}  // namespace

MotionRecorder::MotionRecorder(const LevelWorld& level, std::vector<engine::Ref<engine::SceneObject>> owners)
    : owners_(std::move(owners)) {
    // Stopping at the shorter list keeps every `track.body` a valid index into `owners_`.
    for (size_t i = 0; i < level.bodies.size() && i < owners_.size(); ++i) {
        const WorldBody& body = level.bodies[i];
        if (body.type != WorldBody::Type::Dynamic && !body.player)
            tracks_.push_back({static_cast<int>(i), {}});
    }
}

void MotionRecorder::Record() {
    for (BodyTrack& track : tracks_) {
        engine::SceneObject* object = owners_[track.body].Get();
        // A body whose object went stays where it was last seen.
        if (!object) {
            if (!track.poses.empty()) track.poses.push_back(track.poses.back());
            continue;
        }
        // One active collider is enough for the body to count as enabled.
        bool enabled = false;
        object->ForEachComponent<engine::Collider>(
            [&enabled](engine::Collider* collider) { enabled = enabled || collider->IsActiveAndEnabled(); });
        engine::Vec3 p = object->Position();
        track.poses.push_back({p.x, p.y, object->Rotation() * kDegToRad, enabled});
    }
}

std::vector<BodyTrack> MotionRecorder::Tracks() const {
    std::vector<BodyTrack> moved;
    for (const BodyTrack& track : tracks_) {
        // An exact comparison with the first pose: a change of `enabled` alone counts as movement,
        // and an empty track counts as still.
        bool still = std::all_of(track.poses.begin(), track.poses.end(),
                                 [&](const Pose& pose) { return pose == track.poses.front(); });
        if (!still) moved.push_back(track);
    }
    return moved;
}

}  // namespace baselines
