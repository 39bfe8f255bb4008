/*
 * Computes the view a camera shows while shots take over from one another. Enabling hands this
 * object to the Camera beside it, which then asks for the blended centre and size; both come from
 * Shown, so they follow the same blend. LateUpdate watches for a change of live shot and advances
 * the progress, while a view set by Drive overrides that result until Release.
 */
#include "engine/render/camera_blender.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/camera_shot.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

// Eases in and out, so that a blend neither starts nor stops with a jolt.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Slow at both ends and even in the middle: 0.25 gives about 0.16, 0.5 gives 0.5.
    return t * t * (3 - 2 * t);
}

}  // namespace

void CameraBlender::Drive(CameraShot* from, CameraShot* to, float weight) {
    driven_ = true;
    drivenFrom_ = from;
    drivenTo_ = to;
    drivenWeight_ = std::clamp(weight, 0.0f, 1.0f);
}

void CameraBlender::Release() {
    driven_ = false;
    drivenFrom_ = nullptr;
    drivenTo_ = nullptr;
    // Ends any blend that was under way, so the live shot or the default appears at once.
    blendProgress_ = 1;
}

CameraBlender::Pose CameraBlender::Shown(Vec2 ownCenter, float ownSize) const {
    auto pose = [&](const CameraShot* shot) {
        return shot ? Pose{shot->Center(), shot->SizeFor(ownSize)} : Pose{ownCenter, ownSize};
    };
    auto mix = [](Pose a, Pose b, float t) {
        return Pose{a.center + (b.center - a.center) * t, a.size + (b.size - a.size) * t};
    };
    if (driven_) return mix(pose(drivenFrom_.Get()), pose(drivenTo_.Get()), drivenWeight_);
    Pose target = pose(live_.Get());
    // The start is a fixed pose but the target is read anew each time, so a blend still arrives
    // exactly on a shot that moves.
    return blendProgress_ < 1 ? mix(blendStart_, target, Smooth(blendProgress_)) : target;
}

Vec2 CameraBlender::BlendedCenter(Vec2 ownCenter) const {
    const Camera* camera = GetComponent<Camera>();
    // Only the centre is used, and it does not depend on the size, so 0 will do without a camera.
    return Shown(ownCenter, camera ? camera->orthographicSize : 0).center;
}

float CameraBlender::BlendedSize(float ownSize) const {
    return Shown(Owner().Position().XY(), ownSize).size;
}

void CameraBlender::OnEnable() {
    if (Camera* camera = GetComponent<Camera>()) camera->SetBlender(this);
}

void CameraBlender::OnDisable() {
    if (Camera* camera = GetComponent<Camera>()) camera->SetBlender(nullptr);
}

void CameraBlender::LateUpdate() {
    CameraShot* live = CameraShot::Live(Owner().GetWorld());
    if (live != live_.Get()) {
        const Camera* camera = GetComponent<Camera>();
        // Taken before live_ and blendProgress_ change, because Shown reads both. A change in
        // mid-blend thus starts from the mix on screen instead of jumping.
        blendStart_ = Shown(Owner().Position().XY(), camera ? camera->orthographicSize : 0);
        live_ = live;
        blendProgress_ = 0;
    }
    // With a blendTime of 0.5, a frame of 0.1 s adds 0.2, so the blend takes five frames; a
    // blendTime of 0 or less cuts straight over.
    if (blendProgress_ < 1)
        blendProgress_ =
            blendTime > 0 ? std::min(1.0f, blendProgress_ + Time::DeltaTime() / blendTime) : 1.0f;
}

void CameraBlender::Reflect(TypeBuilder<CameraBlender>& t) {
    t.Field("blendTime", &CameraBlender::blendTime);
}

}  // namespace engine
