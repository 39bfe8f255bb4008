#include "game/player/damage_able.hpp"

namespace embers {

void DamageAble::Demage(int damageValue) {
    OnDamage.Invoke(damageValue);
    for (const auto& call : onDamage)
        call.Invoke(damageValue);
}

}  // namespace embers
