/*
 * Sets the rope's length once, when the level is built, then puts the wheel on the rope's pivot
 * every frame. A missing child is skipped.
 */
#include "game/mechanics/pulley_wheel.hpp"

#include <algorithm>

#include "engine/scene/type_registry.hpp"

namespace embers {

void PulleyWheel::Reflect(engine::TypeBuilder<PulleyWheel>& t) {
    t.Field("height", &PulleyWheel::height).Hint("滑轮挂在平台上方多高处").Range(0, 50);
}

void PulleyWheel::Awake() {
    rope_ = Owner().FindInChildren("rope", true);
    wheel_ = Owner().FindInChildren("wheel", true);
    engine::SceneObject* rope = rope_.Get();
    if (!rope) return;
    // The rope's pivot is its top: where it meets the platform lies its length below.
    engine::Vec3 local = rope->LocalPosition();
    engine::Vec3 scale = rope->LocalScale();
    float length = std::max(0.0f, height);
    // Uses the old scale.y, so it must precede the overwrite: from y 1 and scale 2, height 3 gives
    // y 2, and the lower end stays at -1.
    local.y += length - scale.y;
    scale.y = length;
    rope->SetLocalPosition(local);
    rope->SetLocalScale(scale);
    LateUpdate();
}

void PulleyWheel::LateUpdate() {
    engine::SceneObject* rope = rope_.Get();
    engine::SceneObject* wheel = wheel_.Get();
    if (rope && wheel) wheel->SetPosition(rope->Position());
}

}  // namespace embers
