#include "game/player/damage_able.hpp"

namespace embers {

void DamageEvent::Invoke(int value) const {
    // A copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& listener : listeners)
        listener(value);
}

void DamageAble::Demage(int damageValue) {
    OnDamage.Invoke(damageValue);
    for (const auto& call : onDamage)
        call.Invoke(damageValue);
}

}  // namespace embers
