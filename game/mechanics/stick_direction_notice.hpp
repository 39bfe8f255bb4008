#pragma once
// The on-screen hint of the touch stick: an arrow that circles the handle's rest position at `radius`
// and points the way the handle is pushed; at rest it sits straight above the centre.

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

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
    static engine::Vec3 PositionOf(engine::SceneObject& object);
    static void Place(engine::SceneObject& object, engine::Vec3 position);

    engine::Vec3 initStickPosition;
};

}  // namespace embers
