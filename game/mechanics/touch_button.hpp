#pragma once
// A pressure button: when the player steps into it, it calls TakeEffect on each linked mechanism in
// order and moves itself by moveDistance; a repeatable button springs back after bounceTime.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "game/mechanics/effect_object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace embers {

class TouchButton : public EffectObject {
public:
    std::vector<engine::Ref<EffectObject>> effectObjects;
    engine::Vec2 moveDistance;
    bool ifCanTouchManyTimes = false;
    bool touchLock = false;
    float bounceTime = 0.5f;

    // Locks or unlocks the button.
    void TakeEffect() override { touchLock = !touchLock; }
    bool HasTouched() const { return hasTouched; }

    static void Reflect(engine::TypeBuilder<TouchButton>& t);

protected:
    // Once the level is built: reports an empty list and holes in it.
    void Awake() override;
    // Every frame: the spring-back of a repeatable button.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void WarnHoles();

    bool hasTouched = false;
    float timer = 0;
    OnceWarning noLinks_;
    OnceWarning holes_;
};

}  // namespace embers
