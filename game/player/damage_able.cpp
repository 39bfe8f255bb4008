/*
 * Hands a damage value on unchanged, first to the listeners added in code, then to the calls
 * stored with the object.
 */
#include "game/player/damage_able.hpp"

#include "engine/scene/type_registry.hpp"

namespace embers {

void DamageAble::Demage(int damageValue) {
    OnDamage.Invoke(damageValue);
    for (const auto& call : onDamage)
        call.Invoke(damageValue);
}

void DamageAble::Reflect(engine::TypeBuilder<DamageAble>& t) {
    t.Field("onDamage", &DamageAble::onDamage);
    t.Method("Demage", &DamageAble::Demage);
}

}  // namespace embers
