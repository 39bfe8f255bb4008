/*
 * Turns a click into calls on scene components and code listeners. Pointer clicks and submits both
 * end in Press, which runs the onClick bindings through Invoke, looked up by name at that moment,
 * and then the listeners. A binding that can't be resolved logs a warning and the rest still run.
 */
#include "engine/ui/button.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {
namespace {

void Invoke(const ButtonCall& call, const std::string& buttonName) {
    SceneObject* target = call.target.Get();
    if (!target) {
        log::Warning("ui: " + buttonName + ": the click's target object is gone");
        return;
    }
    for (const auto& component : target->Components()) {
        // The first live component of the named type decides: if it lacks the method, later ones
        // of that type are not tried.
        if (!component->IsAlive() || !component->Type() || component->TypeName() != call.component) continue;
        if (const MethodInfo* method = component->Type()->FindMethod(call.method)) {
            method->invoke(static_cast<void*>(component.get()));
            return;
        }
        log::Warning("ui: " + buttonName + ": " + call.component + " has no operation \"" + call.method +
                     "\"");
        return;
    }
    log::Warning("ui: " + buttonName + ": " + target->Name() + " has no component " + call.component);
}

}  // namespace

int Button::AddListener(std::function<void()> listener) {
    // Ids count up and are not reused, so a stale id can't remove someone else's listener.
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Press() {
    if (!IsInteractable()) return;
    // Copied for the same reason as the lists below: Invoke still needs the name if a call
    // destroys the button.
    std::string name = Owner().Name();
    log::Info("ui: click " + name);
    // Copies, because a listener may change the listeners or destroy the button (a scene change).
    std::vector<ButtonCall> calls = onClick;
    std::vector<Listener> listeners = listeners_;
    for (const ButtonCall& call : calls)
        Invoke(call, name);
    // Runs from the copy, so a listener removed during this click still fires once, and one added
    // waits for the next.
    for (const Listener& listener : listeners)
        listener.fn();
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.Field("onClick", &Button::onClick);
    t.Method("Press", &Button::Press);
}

}  // namespace engine
