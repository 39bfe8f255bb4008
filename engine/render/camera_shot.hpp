#pragma once
// A virtual camera shot: a view the main camera can show instead of its own. The shot's scene object
// is the view's centre; `size` is the view's half height in world units (0 keeps the camera's own).
// While enabled, a shot with a priority above 0 takes the camera over by itself (the highest wins, the
// one made first among equals); shots of priority 0 or below show only when a timeline asks for them.
//
//   {"name": "ShotBridge", "position": [54, 3], "components": [{"type": "CameraShot", "size": 4}]}

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class World;

class CameraShot : public Component {
public:
    float size = 0;
    int priority = 0;

    Vec2 Center() const;
    // The half height this shot shows for a camera whose own is `cameraSize`.
    float SizeFor(float cameraSize) const { return size > 0 ? size : cameraSize; }

    // The enabled shot of the highest priority above 0, or nullptr.
    static CameraShot* Live(World& world);

    static void Reflect(TypeBuilder<CameraShot>& t);

protected:
    // Joins the world's shots while active and enabled.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;
};

}  // namespace engine
