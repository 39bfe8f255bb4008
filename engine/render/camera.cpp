/*
 * Works out which part of the world a camera shows and converts between world units and frame
 * pixels. The conversions go through Center and ViewSize, which ask an enabled blender first and
 * fall back on the camera's own position and size, so they match the blended picture. Cameras
 * enter and leave the world's DrawRegistry as they are enabled and disabled, and Main picks the
 * one to draw from that list.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/render/camera_blender.hpp"
#include "engine/render/draw_registry.hpp"
#include "engine/render/render_device.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

Vec2 Camera::OwnCenter() const {
    return Owner().Position().XY();
}

Vec2 Camera::ViewSizeFor(float size) {
    // The floor keeps the height above zero, since PixelsPerUnit divides by it. A size of 5.625
    // gives a height of 11.25 and a width of 20.
    float height = 2 * std::max(size, 0.01f);
    return {height * kLogicalWidth / kLogicalHeight, height};
}

Vec2 Camera::OwnViewSize() const {
    return ViewSizeFor(orthographicSize);
}

Vec2 Camera::Center() const {
    if (const CameraBlender* blender = blender_.Get(); blender && blender->IsActiveAndEnabled())
        return blender->BlendedCenter(OwnCenter());
    return OwnCenter();
}

Vec2 Camera::ViewSize() const {
    if (const CameraBlender* blender = blender_.Get(); blender && blender->IsActiveAndEnabled())
        return ViewSizeFor(blender->BlendedSize(orthographicSize));
    return OwnViewSize();
}

float Camera::PixelsPerUnit() const {
    return kLogicalHeight / ViewSize().y;
}

// The y axis flips, as the world's points up and the frame's down: at 64 pixels per unit, a point
// one unit right of and one above the centre lands at (704, 296).
Vec2 Camera::WorldToScreen(Vec2 world) const {
    Vec2 offset = (world - Center()) * PixelsPerUnit();
    return {kLogicalWidth / 2.0f + offset.x, kLogicalHeight / 2.0f - offset.y};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Vec2 offset{screen.x - kLogicalWidth / 2.0f, kLogicalHeight / 2.0f - screen.y};
    return Center() + offset / PixelsPerUnit();
}

void Camera::SetBlender(CameraBlender* blender) {
    blender_ = blender;
}

Camera* Camera::Main(World& world) {
    Camera* best = nullptr;
    for (Camera* camera : world.Service<DrawRegistry>().cameras) {
        if (!camera->IsAlive() || !camera->IsActiveAndEnabled()) continue;
        // The lower instance id wins a tie, so the choice does not depend on the order of the
        // list.
        if (!best || camera->depth > best->depth ||
            (camera->depth == best->depth && camera->InstanceId() < best->InstanceId())) {
            best = camera;
        }
    }
    return best;
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

void Camera::OnEnable() {
    DrawRegistry::Add(Owner().GetWorld().Service<DrawRegistry>().cameras, this);
}

void Camera::OnDisable() {
    DrawRegistry::Remove(Owner().GetWorld().Service<DrawRegistry>().cameras, this);
}

}  // namespace engine
