/*
 * Toggles a sprite's visibility and a collider's enabled state together on a timer. Start caches
 * both parts, sets the starting state and preloads the timer; Update adds game time and calls Flip
 * once the period is exceeded. Flip inverts whatever it finds, so the authored state decides which
 * phase comes first.
 */
#include "game/mechanics/period_disappear_trick1.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"

namespace embers {
namespace {
constexpr const char* kStill = "方块不会闪烁";
}  // namespace

void PeriodDisappearTrick1::Reflect(engine::TypeBuilder<PeriodDisappearTrick1>& t) {
    t.Heading("可调参数")
        .Field("period", &PeriodDisappearTrick1::period)
        .Hint("消失和显现的时间间隔")
        .Field("isStart", &PeriodDisappearTrick1::isStart)
        .Field("offsetTime", &PeriodDisappearTrick1::offsetTime)
        .Hint("第一次变化的时间提前该长度")
        .Field("isActive", &PeriodDisappearTrick1::isActive);
}

void PeriodDisappearTrick1::Awake() {
    CheckPositive(badPeriod_, Owner(), "period", period, kStill);
    if (!GetComponent<engine::SpriteRenderer>())
        noSprite_.Warn(Owner().Name() + "上没有SpriteRenderer，闪烁时看不出变化");
    if (!GetComponent<engine::BoxCollider>())
        noCollider_.Warn(Owner().Name() + "上没有BoxCollider，闪烁时不会变得可以穿过");
}

void PeriodDisappearTrick1::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    boxCollider = GetComponent<engine::BoxCollider>();
    if (!isStart) Flip();
    // With a period of 2 and an offset of 0.5, the first flip comes after about 1.5 s.
    timer = offsetTime;
}

void PeriodDisappearTrick1::Update() {
    // The timer keeps its value while paused, so the interval goes on from there.
    if (!isActive) return;
    // Flipping every frame would only flicker.
    if (!CheckPositive(badPeriod_, Owner(), "period", period, kStill)) return;
    timer += engine::Time::DeltaTime();
    if (timer > period) {
        Flip();
        // Starting again from 0 means a long frame causes one flip, not a burst.
        timer = 0;
    }
}

void PeriodDisappearTrick1::Flip() {
    // Either part may be missing; the other is still toggled.
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->visible = !sprite->visible;
    if (engine::BoxCollider* box = boxCollider.Get()) box->SetEnabled(!box->Enabled());
}

}  // namespace embers
