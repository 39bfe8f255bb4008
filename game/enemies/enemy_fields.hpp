#pragma once
// The level-data fields and operations every enemy shares, for the concrete enemies' Reflect. Include
// it in .cpp files only: it pulls in the type registry.

#include "engine/scene/type_registry.hpp"
#include "game/enemies/enemy_base.hpp"

namespace embers {

template <class T>
void ReflectEnemyFields(engine::TypeBuilder<T>& t) {
    t.Field("maxHealth", &EnemyBase::maxHealth)
        .Field("damage", &EnemyBase::damage)
        .Field("range", &EnemyBase::range)
        .Field("moveRangePoint1", &EnemyBase::moveRangePoint1)
        .Field("moveRangePoint2", &EnemyBase::moveRangePoint2)
        .Field("speed", &EnemyBase::speed)
        .Field("arrestRangePoint1", &EnemyBase::arrestRangePoint1)
        .Field("arrestRangePoint2", &EnemyBase::arrestRangePoint2);
    // A damage source wired in level data (a DamageAble's onDamage) hurts the enemy through this.
    t.Method("TakeDamage", &EnemyBase::TakeDamage);
}

}  // namespace embers
