#pragma once
// A scene object: name, tag, layer, active flag, a 2D transform in a parent/child hierarchy, and the
// components that give it behaviour. Scene objects are created and destroyed through the World.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class World;

class SceneObject final : public Object {
public:
    explicit SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& GetWorld() const { return *world_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        if (changeListener_) changeListener_->ObjectChanged();
    }

    // Told whenever the object's transform (its own, or an ancestor's) or layer changes, so that a
    // system keeping a copy of it (a physics body) visits only the objects that moved. One per object.
    class ChangeListener {
    public:
        virtual void ObjectChanged() = 0;

    protected:
        ~ChangeListener() = default;
    };
    void SetChangeListener(ChangeListener* listener) { changeListener_ = listener; }
    ChangeListener* GetChangeListener() const { return changeListener_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const {
        if (activeVersion_ != s_hierarchyChanges) RecomputeActiveInHierarchy();
        return activeInHierarchy_;
    }
    // Turning an object off disables the components of its whole subtree (OnDisable) and back on
    // enables them again (Awake on first activation, OnEnable).
    void SetActive(bool active);

    // Marks the object (a root or not) to survive scene loads together with its subtree.
    void DontDestroyOnLoad() { survivesSceneLoad_ = true; }
    bool SurvivesSceneLoad() const;

    // --- transform (z rotation in degrees, counter-clockwise) ---
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The object's +x axis in world space (unit length).
    Vec2 Right() const;
    // Increases whenever this object's or an ancestor's transform changes; colliders compare it.
    uint64_t TransformVersion() const { return transformVersion_; }

    SceneObject* Parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    const std::vector<SceneObject*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsDescendantOf(const SceneObject& ancestor) const;
    // This object and its active descendants, depth first, this object first, whose name matches.
    SceneObject* FindInChildren(std::string_view name, bool includeInactive = false);

    // --- components ---
    template <class T>
    T* AddComponent();
    // Adds a registered component type by name; nullptr (and a warning) when the type is unknown.
    Component* AddComponent(std::string_view typeName);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls fn(T*) for each live component of type T, in order, making no list (for every-frame code).
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component is added or released, and is never the same on two objects: while
    // it stays, a component found on the object is still the one a lookup would find, or died.
    uint64_t ComponentsVersion() const { return componentsVersion_; }
    // The behaviours among the components, in order: kept, and made again after the components change
    // (for code that walks them for every event, such as contact delivery).
    const std::vector<Behaviour*>& Behaviours() const;
    // Whether any of the behaviours may handle the call (one of Behaviour::Callback, as a number): none
    // that is known to have no handler for it.
    bool MayHandle(unsigned callback) const {
        if (handledVersion_ != componentsVersion_ || handledIgnores_ != Behaviour::s_ignoreChanges)
            SumUpHandlers();
        return (handled_ >> callback) & 1u;
    }
    // Changes whenever MayHandle may change its answer on any object (a component added or released
    // anywhere, a behaviour found to have no handler): answers kept while it stays the same still hold.
    // Both counts only grow, so their sum changes whenever either does.
    static uint64_t HandlersVersion() { return s_componentChanges + Behaviour::s_ignoreChanges; }

    // Listeners run once, when the object is destroyed (before its components' OnDestroy).
    int AddDestroyListener(std::function<void()> listener);
    void RemoveDestroyListener(int id);

private:
    friend class World;
    Component* Attach(std::unique_ptr<Component> component, const std::type_info& type);
    void MarkTransformChanged();
    // An ancestor's move moves the whole subtree: its versions are raised and its listeners told with
    // it, so that reading one walks no parents.
    void StampSubtree(uint64_t version);
    void RecomputeActiveInHierarchy() const;
    void SumUpHandlers() const;
    // Any object turned on or off or given another parent: cached activity is stale.
    static void HierarchyChanged() { ++s_hierarchyChanges; }
    void UpdateActiveState(bool wasActive);
    SceneObject* FindInChildrenImpl(std::string_view name, bool includeInactive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivesSceneLoad_ = false;
    bool released_ = false;

    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint64_t transformVersion_ = 0;  // the latest change of this object's or an ancestor's transform
    ChangeListener* changeListener_ = nullptr;

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    void ComponentsChanged() { componentsVersion_ = ++s_componentChanges; }
    inline static uint64_t s_componentChanges = 0;
    uint64_t componentsVersion_ = ++s_componentChanges;
    inline static uint64_t s_hierarchyChanges = 1;
    mutable bool activeInHierarchy_ = true;
    mutable uint64_t activeVersion_ = 0;  // the s_hierarchyChanges activeInHierarchy_ was worked out at
    mutable std::vector<Behaviour*> behaviours_;
    mutable uint64_t behavioursVersion_ = 0;          // the componentsVersion_ behaviours_ was made at
    mutable uint32_t handled_ = 0;                    // the calls some behaviour may handle, a bit each
    mutable uint64_t handledVersion_ = 0;             // the componentsVersion_ handled_ was made at
    mutable uint64_t handledIgnores_ = ~uint64_t{0};  // and Behaviour's count of calls found unhandled

    struct DestroyListener {
        int id;
        std::function<void()> fn;
    };
    std::vector<DestroyListener> destroyListeners_;
    int nextListenerId_ = 1;
};

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(), typeid(T)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) result.push_back(typed);
    }
    return result;
}

template <class T, class Fn>
void SceneObject::ForEachComponent(Fn&& fn) const {
    // By index: fn may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive()) continue;
        if (auto* typed = dynamic_cast<T*>(c)) fn(typed);
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (SceneObject* child : children_) {
        if (!child->IsAlive()) continue;
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !ActiveInHierarchy()) return result;
    for (T* own : GetComponents<T>())
        result.push_back(own);
    for (SceneObject* child : children_) {
        if (!child->IsAlive()) continue;
        for (T* found : child->GetComponentsInChildren<T>(includeInactive))
            result.push_back(found);
    }
    return result;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

// GetComponent<T> for code that asks the same object again and again: the search runs again only when
// the object's components changed or the one found died.
template <class T>
class ComponentLookup {
public:
    T* Get(const SceneObject& object) {
        if (&object != object_ || object.ComponentsVersion() != version_ ||
            (component_ && !component_->IsAlive())) {
            object_ = &object;
            version_ = object.ComponentsVersion();
            found_ = nullptr;
            component_ = nullptr;
            for (const auto& c : object.Components()) {
                if (!c->IsAlive()) continue;
                if (auto* typed = dynamic_cast<T*>(c.get())) {
                    found_ = typed;
                    component_ = c.get();
                    break;
                }
            }
        }
        return found_;
    }

private:
    const SceneObject* object_ = nullptr;
    uint64_t version_ = 0;
    T* found_ = nullptr;
    const Component* component_ = nullptr;  // found_, to ask whether it lives
};

}  // namespace engine
