/*
 * Fires a list of linked mechanisms when the player enters the trigger, then shifts the button.
 * hasTouched links the two halves: OnTriggerEnter sets it after the move, and Update clears it
 * when the button moves back. While it is set, further entries do nothing.
 */
#include "game/mechanics/touch_button.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"

namespace embers {

void TouchButton::Reflect(engine::TypeBuilder<TouchButton>& t) {
    t.Field("effectObjects", &TouchButton::effectObjects)
        .Slots(4)
        .Field("moveDistance", &TouchButton::moveDistance)
        .Field("ifCanTouchManyTimes", &TouchButton::ifCanTouchManyTimes)
        .Field("touchLock", &TouchButton::touchLock)
        .Field("bounceTime", &TouchButton::bounceTime);
}

void TouchButton::Awake() {
    if (effectObjects.empty()) noLinks_.Warn(Owner().Name() + "的effectObjects为空，按下它不会触发任何机关");
    WarnHoles();
}

void TouchButton::WarnHoles() {
    std::string missing;
    for (size_t i = 0; i < effectObjects.size(); ++i) {
        // Positions count from 0: with the second and fourth entries empty, the text reads "1、3".
        if (!effectObjects[i]) missing += (missing.empty() ? "" : "、") + std::to_string(i);
    }
    if (!missing.empty()) holes_.Warn(Owner().Name() + "的effectObjects第" + missing + "项为空，按下时跳过");
}

void TouchButton::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    if (effectObjects.empty()) return;
    if (!effectObjects.front()) {
        // A list without its first mechanism does nothing at all, not even the button's own move.
        WarnHoles();
        return;
    }
    // The lock blocks presses only; a button already pressed still springs back in Update while
    // locked.
    if (hasTouched || touchLock) return;
    for (size_t i = 0; i < effectObjects.size(); ++i) {
        if (EffectObject* target = effectObjects[i].Get()) {
            target->TakeEffect();
        } else {
            WarnHoles();
        }
    }
    Owner().Translate({moveDistance.x, moveDistance.y, 0});
    hasTouched = true;
}

void TouchButton::Update() {
    if (!hasTouched || !ifCanTouchManyTimes) return;
    timer += engine::Time::DeltaTime();
    // With bounceTime 0.5 and frames of 0.2 s, the return comes on the third frame, at 0.6.
    if (timer >= bounceTime) {
        timer = 0;
        hasTouched = false;
        Owner().Translate({-moveDistance.x, -moveDistance.y, 0});
    }
}

}  // namespace embers
