#pragma once
// The on-screen hint of the touch stick: an arrow that circles the handle's rest position at `radius`
// and points the way the handle is pushed; at rest it sits straight above the centre.

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {
class RectTransform;
}

namespace embers {

class StickDirectionNotice : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> directionNotice;
    engine::Vec2 direction;
    float radius = 1;

    static void Reflect(engine::TypeBuilder<StickDirectionNotice>& t);

protected:
    void Start() override;
    void Update() override;

private:
    // User-interface objects are placed by their rectangle, other objects by their transform.
    static engine::Vec3 PositionOf(engine::SceneObject& object, engine::RectTransform* rect);
    static void Place(engine::SceneObject& object, engine::RectTransform* rect, engine::Vec3 position);

    engine::Vec3 initStickPosition;
    // The rectangles of the handle and of the arrow, asked every frame.
    engine::ComponentLookup<engine::RectTransform> ownRect_;
    engine::ComponentLookup<engine::RectTransform> arrowRect_;
};

}  // namespace embers
