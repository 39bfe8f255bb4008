#pragma once
// Where a moving platform reads and writes its position: local to its parent when it has one, else in
// the world.

#include "engine/core/math.hpp"
#include "engine/scene/scene_object.hpp"

namespace embers {

inline engine::Vec3 PositionIn(const engine::SceneObject& object, bool local) {
    return local ? object.LocalPosition() : object.Position();
}

inline void SetPositionIn(engine::SceneObject& object, bool local, engine::Vec3 position) {
    if (local) {
        object.SetLocalPosition(position);
    } else {
        object.SetPosition(position);
    }
}

}  // namespace embers
