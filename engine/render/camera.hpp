#pragma once
// An orthographic camera: its scene object's position is the centre of the view. The default view is
// 20 x 11.25 world units, so 32-pixel-per-unit art fills the 1280x720 frame at twice its size. A
// CameraBlender on the same object may show a blend of shots instead (camera_blender.hpp); the view
// queries below answer for what is shown.
//
//   {"type": "Camera", "orthographicSize": 5.625, "backgroundColor": "#ff101018"}

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class CameraBlender;
class World;

class Camera : public Component {
public:
    // Half the view's height in world units; the width follows the 16:9 frame.
    float orthographicSize = 5.625f;
    Color backgroundColor{0.06f, 0.05f, 0.08f, 1.0f};
    // Of several enabled cameras the one with the highest depth draws (the first made among equals).
    int depth = 0;

    Vec2 Center() const;
    Vec2 ViewSize() const;
    // The camera's own view, without any blend: its object's position and its orthographic size.
    Vec2 OwnCenter() const;
    Vec2 OwnViewSize() const;
    static Vec2 ViewSizeFor(float orthographicSize);
    // Logical frame pixels per world unit (64 at the default size).
    float PixelsPerUnit() const;
    // Between world units and logical frame pixels (origin top left, y down).
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

    // The camera that draws the world, or nullptr.
    static Camera* Main(World& world);

    static void Reflect(TypeBuilder<Camera>& t);

    // The blender that shapes this camera's view (set by the blender itself while it is enabled).
    void SetBlender(CameraBlender* blender);

protected:
    // Joins the world's cameras while active and enabled.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;

private:
    Ref<CameraBlender> blender_;
};

}  // namespace engine
