#pragma once
// The damage entry point of an object: bullets and falling blocks call Demage; listeners attached in
// code (the character's vitals) and in level data (onDamage calls with the value) hear it.

#include <functional>
#include <vector>

#include "engine/core/listener_list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/persistent_call.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace embers {

// An event carrying an int (the damage value) to any number of listeners, which may add or remove
// listeners while they run (ListenerList's rules).
class DamageEvent {
public:
    void AddListener(std::function<void(int)> listener) { listeners_.Add(std::move(listener)); }
    void RemoveAllListeners() { listeners_.Clear(); }
    void Invoke(int value) { listeners_.Dispatch(value); }
    bool Empty() const { return listeners_.Empty(); }

private:
    engine::ListenerList<int> listeners_;
};

class DamageAble : public engine::Behaviour {
public:
    DamageEvent OnDamage;
    // Level-data listeners: operations taking the damage value, called after the code listeners.
    std::vector<engine::PersistentCall> onDamage;

    // Raises OnDamage with the value (whatever its sign); nothing happens without listeners.
    void Demage(int damageValue);

    static void Reflect(engine::TypeBuilder<DamageAble>& t);
};

}  // namespace embers
