#pragma once
// Scene-object lookups and the show/hide operation that all panels use. Hiding never deactivates: a
// hidden view is transparent, not interactive and lets pointer input through, but stays findable by name.

#include <string_view>

#include "engine/scene/scene_object.hpp"

namespace Tavrin::Extend {

class ObjectExtentionMethod {
public:
    // `obj` and its active descendants, depth first with `obj` first; the first with the name, or null
    // with the warning: obj's name + "里找不到名为" + childName + "的子对象".
    static engine::SceneObject* FindChildGameObject(engine::SceneObject& obj, std::string_view childName);

    template <class T>
    static T* GetOrAddComponent(engine::SceneObject& obj) {
        if (T* existing = obj.GetComponent<T>()) return existing;
        return obj.AddComponent<T>();
    }

    // The component on the descendant named `childName` (added if missing), or null (with the lookup's
    // warning) when there is no such descendant.
    template <class T>
    static T* GetOrAddComponentInChildren(engine::SceneObject& obj, std::string_view childName) {
        engine::SceneObject* child = FindChildGameObject(obj, childName);
        return child ? GetOrAddComponent<T>(*child) : nullptr;
    }

    // Shows (visible, interactive, blocking pointer input) or hides a view or widget through the display
    // settings of its object (added if missing); the object is active afterwards if `on_off` or `active`.
    static void PanelAppearance(engine::SceneObject& t, bool on_off, bool active);
    static void SetBlocksPointerInput(engine::SceneObject& t, bool blocks);
};

}  // namespace Tavrin::Extend
