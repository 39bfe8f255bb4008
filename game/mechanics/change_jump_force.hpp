#pragma once
// A jump zone (an updraft): the player's first, third, fifth ... entry raises its jump to jumpForce; the
// second, fourth ... entry puts it back to the normal jump and triggers the linked mechanism.

#include "engine/scene/object.hpp"
#include "game/mechanics/effect_object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace embers {

class ChangeJumpForce : public EffectObject {
public:
    // The jump every entry of the second kind restores: the player's normal jump.
    static constexpr float kNormalJumpForce = 7.0f;

    // A single mechanism, despite the name.
    engine::Ref<EffectObject> effectObjects;
    float jumpForce = 10.0f;

    // Does nothing: a jump zone has no state for other triggers to switch.
    void TakeEffect() override {}
    int Times() const { return times; }

    static void Reflect(engine::TypeBuilder<ChangeJumpForce>& t);

protected:
    // Once the level is built: reports a zone without its mechanism.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void WarnNoLink();

    int times = 0;
    OnceWarning noLink_;
    OnceWarning noController_;
};

}  // namespace embers
