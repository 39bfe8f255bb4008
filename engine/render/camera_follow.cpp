/*
 * Moves its object towards a resting position worked out from the target, the offset and the
 * optional bounds. Start jumps there, and LateUpdate then closes part of the gap each frame; both
 * leave the object's z alone and do nothing while there is no target.
 */
#include "engine/render/camera_follow.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

float ClampAxis(float centre, float halfView, float low, float high) {
    // Also keeps std::clamp valid, as its low limit must not exceed its high one. With a half view
    // of 10, bounds 0 to 120 hold the centre within 10 to 110, while bounds 0 to 16 fix it at 8.
    if (high - low <= 2 * halfView) return (low + high) / 2;
    return std::clamp(centre, low + halfView, high - halfView);
}

}  // namespace

SceneObject* CameraFollow::Target() {
    if (!target && !targetName.empty()) target = Owner().GetWorld().Find(targetName);
    return target.Get();
}

Vec2 CameraFollow::RestingPosition(Vec2 targetPosition) const {
    Vec2 goal = targetPosition + offset;
    if (!useBounds) return goal;
    Vec2 half{10.0f, 5.625f};
    // The camera's own view, not the blended one, so a shot being shown does not shift where the
    // camera rests.
    if (const Camera* camera = camera_.Get(Owner())) half = camera->OwnViewSize() / 2;
    return {ClampAxis(goal.x, half.x, boundsMin.x, boundsMax.x),
            ClampAxis(goal.y, half.y, boundsMin.y, boundsMax.y)};
}

void CameraFollow::SnapToTarget() {
    SceneObject* followed = Target();
    if (!followed) return;
    Vec2 goal = RestingPosition(followed->Position().XY());
    Owner().SetPosition({goal.x, goal.y, Owner().Position().z});
}

void CameraFollow::Start() {
    SnapToTarget();
}

void CameraFollow::LateUpdate() {
    SceneObject* followed = Target();
    if (!followed) return;
    Vec2 goal = RestingPosition(followed->Position().XY());
    Vec3 position = Owner().Position();
    float dt = Time::DeltaTime();
    // The exponential makes the motion independent of frame rate: two half steps close as much of
    // the gap as one whole step. When dt equals damping, t is about 0.63; the test for 0 avoids
    // the division.
    float t = damping <= 0 ? 1.0f : 1.0f - std::exp(-dt / damping);
    Vec2 next = position.XY() + (goal - position.XY()) * t;
    Owner().SetPosition({next.x, next.y, position.z});
}

void CameraFollow::Reflect(TypeBuilder<CameraFollow>& t) {
    t.Field("target", &CameraFollow::target)
        .Field("targetName", &CameraFollow::targetName)
        .Field("damping", &CameraFollow::damping)
        .Field("offset", &CameraFollow::offset)
        .Field("useBounds", &CameraFollow::useBounds)
        .Field("boundsMin", &CameraFollow::boundsMin)
        .Field("boundsMax", &CameraFollow::boundsMax);
    t.Method("SnapToTarget", &CameraFollow::SnapToTarget);
}

}  // namespace engine
