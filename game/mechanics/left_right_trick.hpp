#pragma once
// A platform swinging left and right around its start: one crossing from bound to bound takes period
// seconds of game time. It carries the player in collision with it (on top or pressing against a side)
// by its own displacement in the same frame.

#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "game/mechanics/effect_object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace embers {

class LeftRightTrick : public EffectObject {
public:
    float period = 1.0f;
    float leftDistance = 1.0f;
    float rightDistance = 1.0f;
    bool isActive = true;

    // Stops the platform where it is, or restarts it in the same direction.
    void TakeEffect() override { isActive = !isActive; }
    engine::Vec3 StartPosition() const { return startPosition; }

    static void Reflect(engine::TypeBuilder<LeftRightTrick>& t);

protected:
    // Once the level is built: reports a period that is not above 0.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    bool status = false;  // true: moving right
    engine::Vec3 perDestination;
    engine::Vec3 startPosition;
    engine::Ref<engine::SceneObject> player;
    OnceWarning badPeriod_;
};

}  // namespace embers
