#pragma once
// A component is a part of one scene object: a collider, a sprite, a widget or a behaviour.

#include <string_view>

#include "engine/scene/object.hpp"

namespace engine {

class SceneObject;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Owner() const { return *owner_; }
    // The registered type of this component, or nullptr for an unregistered (test-only) type.
    const TypeInfo* Type() const { return type_; }
    std::string_view TypeName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

protected:
    // Runs once, as soon as the component exists with its level data: for a component built from a
    // scene or template file, after every field of that file is set and before the load or the
    // instantiation returns; for one added in code, inside AddComponent. Whether or not its object is
    // active, and always before Awake. A template's parts can set themselves up here before whoever
    // instantiated the template configures them.
    virtual void OnCreate() {}
    // Runs once, when the component and the whole file it came from are built and linked, and its
    // scene object is active in the hierarchy for the first time.
    virtual void Awake() {}
    // Runs whenever the component becomes active and enabled (also right after Awake).
    virtual void OnEnable() {}
    // Runs whenever the component stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // Runs once at the end of the frame in which the component or its object was destroyed.
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool released_ = false;
    bool enabledCallbackState_ = false;  // whether OnEnable ran more recently than OnDisable
};

}  // namespace engine
