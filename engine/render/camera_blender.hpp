#pragma once
// On the camera: blends its view between shots (camera_shot.hpp). The default shot is the camera's own
// view, wherever its object stands (the follow camera moves it). A shot that takes over by priority is
// blended to over `blendTime` seconds of game time, and back to the default when it stops being live.
// While something drives the blender (a timeline's camera track) it shows exactly the mix it is given;
// Release hands the view back to the default and priority shots at once.
//
//   {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraFollow"},
//                                          {"type": "CameraBlender", "blendTime": 0.5}]}

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class Camera;
class CameraShot;

class CameraBlender : public Behaviour {
public:
    float blendTime = 0.5f;

    // Shows `from` blended towards `to` by `weight` (0 shows from, 1 shows to); nullptr stands for the
    // default shot. A shot destroyed meanwhile counts as the default.
    void Drive(CameraShot* from, CameraShot* to, float weight);
    void Release();
    bool IsDriven() const { return driven_; }

    // The view shown, given the camera's own centre and half height.
    Vec2 BlendedCenter(Vec2 ownCenter) const;
    float BlendedSize(float ownSize) const;

    static void Reflect(TypeBuilder<CameraBlender>& t);

protected:
    // Shapes the view of the camera on the same object.
    void OnEnable() override;
    // Stops shaping it.
    void OnDisable() override;
    // Follows the live priority shot, blending to it.
    void LateUpdate() override;

private:
    struct Pose {
        Vec2 center;
        float size = 0;
    };
    Pose Shown(Vec2 ownCenter, float ownSize) const;

    bool driven_ = false;
    Ref<CameraShot> drivenFrom_;
    Ref<CameraShot> drivenTo_;
    float drivenWeight_ = 0;
    Ref<CameraShot> live_;
    Pose blendStart_;
    float blendProgress_ = 1;  // 1: the live shot (or the default) is shown as it is
};

}  // namespace engine
