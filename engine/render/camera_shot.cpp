/*
 * Keeps enabled shots in the world's DrawRegistry and picks the live one from it, which
 * CameraBlender asks for in each LateUpdate.
 */
#include "engine/render/camera_shot.hpp"

#include "engine/render/draw_registry.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

Vec2 CameraShot::Center() const {
    return Owner().Position().XY();
}

CameraShot* CameraShot::Live(World& world) {
    CameraShot* best = nullptr;
    for (CameraShot* shot : world.Service<DrawRegistry>().shots) {
        // A priority of 0 or less keeps a shot from going live by itself; it can still be shown
        // through CameraBlender's Drive.
        if (!shot->IsAlive() || !shot->IsActiveAndEnabled() || shot->priority <= 0) continue;
        if (!best || shot->priority > best->priority ||
            (shot->priority == best->priority && shot->InstanceId() < best->InstanceId())) {
            best = shot;
        }
    }
    // Null when no shot qualifies, which the blender takes as the camera's own view.
    return best;
}

void CameraShot::Reflect(TypeBuilder<CameraShot>& t) {
    t.Field("size", &CameraShot::size).Field("priority", &CameraShot::priority);
}

void CameraShot::OnEnable() {
    DrawRegistry::Add(Owner().GetWorld().Service<DrawRegistry>().shots, this);
}

void CameraShot::OnDisable() {
    DrawRegistry::Remove(Owner().GetWorld().Service<DrawRegistry>().shots, this);
}

}  // namespace engine
