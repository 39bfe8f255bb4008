/*
 * Uses one box collider in two roles: while the block hangs, it is the trigger that senses what
 * passes below; from the first entry on, it is the solid body of the block. Start pins the body in
 * place and keeps the references the callbacks work with. The trigger callback makes the switch,
 * with falling_ as its latch, and the collision callback then decides what a hit does.
 */
#include "game/mechanics/fell_down_trick.hpp"

#include <cmath>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "game/player/damage_able.hpp"

namespace embers {

void FellDownTrick::Reflect(engine::TypeBuilder<FellDownTrick>& t) {
    t.Heading("可调参数")
        .Field("detectHeight", &FellDownTrick::detectHeight)
        .Range(0, 10)
        .Hint("trigger和物体的距离（向下）")
        .Field("damageValue", &FellDownTrick::damageValue)
        .Hint("机关掉落在玩家或者其他物品身上造成的伤害");
}

void FellDownTrick::Awake() {
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        noCollider_.Warn(Owner().Name() + "上没有BoxCollider，探测不到下方经过的物体");
        return;
    }
    engine::Vec2 offset = box->Offset();
    // The tolerance absorbs float rounding. With detectHeight 3 the offset must be (0, -3): -3 + 3
    // gives 0 and passes, while (0, -2) gives 1 and is reported. The box itself is left as it is.
    if (!box->IsTrigger() || std::fabs(offset.x) > 1e-4f || std::fabs(offset.y + detectHeight) > 1e-4f) {
        std::ostringstream line;
        line << Owner().Name() << "的探测区域应是位于(0, " << -detectHeight << ")的trigger，现在是位于("
             << offset.x << ", " << offset.y << ")的" << (box->IsTrigger() ? "trigger" : "实心碰撞体");
        misplacedArea_.Warn(line.str());
    }
}

void FellDownTrick::Start() {
    collider = GetComponent<engine::BoxCollider>();
    engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    // The drop works by changing the body's type, so a block authored without a body gets one
    // here.
    if (!body) body = Owner().AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::BodyType::Static);
    rigidbody = body;
}

void FellDownTrick::OnTriggerEnter(engine::Collider& /*other*/) {
    // Only the hanging block's own detection area lets it drop; a falling block passing a trigger zone
    // is told too, and must not be "released" again.
    engine::BoxCollider* box = collider.Get();
    if (falling_ || !box) return;
    falling_ = true;
    engine::log::Info("坠落");
    // Brought back onto the block before it turns solid; left at its offset, the box would collide
    // detectHeight below the block.
    box->SetOffset({0, 0});
    box->SetSize({1, 1});
    box->SetIsTrigger(false);
    if (engine::Rigidbody2D* body = rigidbody.Get()) body->SetBodyType(engine::BodyType::Dynamic);
}

void FellDownTrick::OnCollisionEnter(const engine::Collision& collision) {
    engine::log::Info("碰撞了当前碰撞物体名称" + collision.otherObject->Name());
    if (!collision.otherObject->CompareTag("Player")) {
        engine::Destroy(&Owner());
        return;
    }
    if (auto* damage = collision.otherObject->GetComponent<DamageAble>()) damage->Demage(damageValue);
}

}  // namespace embers
