/*
 * Runs an operation by name on a scene object. Both InvokeMethod overloads give Find a small
 * callable that picks the form with or without an argument, and PersistentCall passes its stored
 * target and method on to them.
 */
#include "engine/scene/persistent_call.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
namespace {

// The callable answers whether it ran the method. A component that has the name but only in the
// other argument form is passed over, and the search goes on to the next component.
template <class Call>
bool Find(SceneObject& target, std::string_view method, Call&& call) {
    for (const auto& component : target.Components()) {
        if (!component->IsAlive() || !component->Type()) continue;
        if (const MethodInfo* info = component->Type()->FindMethod(method);
            info && call(*info, component.get())) {
            return true;
        }
    }
    log::Warning("scene: " + target.Name() + " has no operation " + std::string(method));
    return false;
}

}  // namespace

bool InvokeMethod(SceneObject& target, std::string_view method) {
    return Find(target, method, [](const MethodInfo& info, Component* c) {
        if (!info.invoke) return false;
        info.invoke(c);
        return true;
    });
}

bool InvokeMethod(SceneObject& target, std::string_view method, int value) {
    return Find(target, method, [value](const MethodInfo& info, Component* c) {
        if (!info.invokeInt) return false;
        info.invokeInt(c, value);
        return true;
    });
}

void PersistentCall::Invoke() const {
    // Get gives null for a target that was destroyed and also for one that was never assigned, so
    // both end in the warning.
    if (SceneObject* object = target.Get()) {
        InvokeMethod(*object, method);
    } else {
        log::Warning("scene: the target of the call " + method + " is gone");
    }
}

void PersistentCall::Invoke(int value) const {
    if (SceneObject* object = target.Get()) {
        InvokeMethod(*object, method, value);
    } else {
        log::Warning("scene: the target of the call " + method + " is gone");
    }
}

void PersistentCall::Reflect(TypeBuilder<PersistentCall>& t) {
    t.Field("target", &PersistentCall::target).Field("method", &PersistentCall::method);
}

}  // namespace engine
