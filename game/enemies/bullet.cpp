/*
 * Carries a shot from activation to its return to the pool. Update moves it and adds up its age,
 * and both a contact and old age end in Vanish. Because the same object is used again, state that
 * changes in flight has to be reset in OnEnable.
 */
#include "game/enemies/bullet.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "game/player/damage_able.hpp"
#include "game/tavrin/objects/object_pool.hpp"

namespace embers {

void Bullet::OnEnable() {
    timer = 0;
}

void Bullet::Update() {
    const float dt = engine::Time::DeltaTime();
    engine::SceneObject& self = Owner();
    engine::Vec2 step = self.Right() * (speed * dt);
    self.Translate({step.x, step.y, 0});
    timer += dt;
    // Tested after the move, so a shot with lifeTime 0 still takes one step before it goes.
    if (lifeTime <= timer) Vanish();
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    if (auto* target = other.Owner().GetComponent<DamageAble>()) target->Demage(damage);
    Vanish();
}

void Bullet::Vanish() {
    Tavrin::Objects::ObjectPool::Recycle(Owner());
}

void Bullet::Reflect(engine::TypeBuilder<Bullet>& t) {
    t.Field("speed", &Bullet::speed).Field("lifeTime", &Bullet::lifeTime).Field("damage", &Bullet::damage);
}

}  // namespace embers
