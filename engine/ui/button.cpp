/*
 * Runs a button's click: Press checks that the button can be used, resolves each call bound in
 * level data through reflection, then dispatches the listeners added by code. Pointer clicks and
 * submits both end in Press, so they behave alike. A bound call that cannot be resolved logs a
 * warning and the rest still run.
 */
#include "engine/ui/button.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
namespace {

void Invoke(const ButtonCall& call, const std::string& buttonName) {
    SceneObject* target = call.target.Get();
    if (!target) {
        log::Warning("ui: " + buttonName + ": the click's target object is gone");
        return;
    }
    // The first live component with the right type name decides the outcome: if it lacks the
    // method, a second one of the same type is not tried. Returning straight after the call also
    // means the loop never resumes over a component list that the method may have changed.
    for (const auto& component : target->Components()) {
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
    return static_cast<int>(listeners_.Add(std::move(listener)));
}

void Button::RemoveListener(int id) {
    listeners_.Remove(static_cast<ListenerId>(id));
}

void Button::RemoveAllListeners() {
    listeners_.Clear();
}

void Button::Press() {
    if (!IsInteractable()) return;
    std::string name = Owner().Name();
    log::Info("ui: click " + name);
    // A copy, because a bound call may change the bound calls. Destroying the button (a scene change)
    // frees it only at the end of the frame, so its listeners stay valid.
    std::vector<ButtonCall> calls = onClick;
    // Interactability was tested once, before the loop, so a bound call that turns the button off
    // does not stop the later calls or the listeners.
    for (const ButtonCall& call : calls)
        Invoke(call, name);
    listeners_.Dispatch();
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.Field("onClick", &Button::onClick);
    // Registered as a method so that FindMethod can resolve it, which lets another button's
    // onClick press this one.
    t.Method("Press", &Button::Press);
}

void ButtonCall::Reflect(TypeBuilder<ButtonCall>& t) {
    t.Field("target", &ButtonCall::target)
        .Field("component", &ButtonCall::component)
        .Field("method", &ButtonCall::method);
}

}  // namespace engine
