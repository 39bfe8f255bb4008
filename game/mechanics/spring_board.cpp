/*
 * Bounces the player, then swaps the pad's collider from trigger to solid until the cool-down
 * ends. isTrigger mirrors the collider's mode and decides whether Update counts time.
 */
#include "game/mechanics/spring_board.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "game/tavrin/audio_manager.hpp"

namespace embers {

void SpringBoard::Reflect(engine::TypeBuilder<SpringBoard>& t) {
    t.Field("speedRatio", &SpringBoard::speedRatio)
        .Heading("可调参数")
        .Field("cdTime", &SpringBoard::cdTime)
        .Hint("一次弹反后需要等待的时间");
}

void SpringBoard::Awake() {
    if (!GetComponent<engine::BoxCollider>())
        noCollider_.Warn(Owner().Name() + "上没有BoxCollider，弹簧板不起作用");
}

void SpringBoard::Start() {
    collider = GetComponent<engine::BoxCollider>();
}

void SpringBoard::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    auto* body = other.Owner().GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    Tavrin::AudioManager::PlayAudio("springboard", false);
    engine::Vec2 v = body->Velocity();
    // This equals -speedRatio * v.y: with a ratio of 2, falling at -5 becomes -5 + 15 = 10, and
    // the horizontal speed is kept.
    body->SetVelocity({v.x, v.y - (speedRatio + 1) * v.y});
    TurnSolid();
}

// A player still overlapping when the pad turns back into a trigger makes it solid again, without
// a bounce.
void SpringBoard::OnTriggerStay(engine::Collider& other) {
    if (other.Owner().CompareTag("Player")) TurnSolid();
}

void SpringBoard::TurnSolid() {
    if (engine::BoxCollider* box = collider.Get()) box->SetIsTrigger(false);
    isTrigger = false;
}

void SpringBoard::Update() {
    if (isTrigger) return;
    timer += engine::Time::DeltaTime();
    if (timer > cdTime) {
        if (engine::BoxCollider* box = collider.Get()) box->SetIsTrigger(true);
        // TurnSolid leaves the timer alone, so this reset is what starts the next cool-down from
        // zero.
        timer = 0;
        isTrigger = true;
    }
}

}  // namespace embers
