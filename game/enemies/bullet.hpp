#pragma once
// An enemy's shot: flies straight along its own +x axis, damages what it touches through DamageAble and
// vanishes on its first trigger contact or when its life time is over. Shots come from the level's
// object pool and go back to it; a reused shot starts like a new one.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace embers {

class Bullet : public engine::Behaviour {
public:
    // World units per second.
    float speed = 0;
    // Seconds until it removes itself.
    float lifeTime = 0;
    // Handed to what it hits.
    int damage = 0;

    float Timer() const { return timer; }

    static void Reflect(engine::TypeBuilder<Bullet>& t);

protected:
    // Every (re)use starts with a fresh clock.
    void OnEnable() override;
    // Flies, then ends when its time is up.
    void Update() override;
    // Any trigger contact: damage through DamageAble if the other object has one, then vanish.
    void OnTriggerEnter(engine::Collider& other) override;
    // A live bullet is never still touching something: this is a contact whose start came in the
    // physics step before the bullet's own start (a fresh copy fired point-blank), so it counts as one.
    void OnTriggerStay(engine::Collider& other) override { OnTriggerEnter(other); }

private:
    void Vanish();

    float timer = 0;
};

}  // namespace embers
