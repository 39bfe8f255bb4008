#pragma once
// Settings for a whole subtree of the user interface: its opacity, whether its widgets can be used,
// and whether its graphics catch pointer input. Nested groups combine: opacities multiply, and a
// subtree is interactable (or blocking) only if every group above it is.
//
//   {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true}

#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    // False lets pointer input pass through every graphic below to whatever lies underneath.
    bool blocksRaycasts = true;
    // This group does not combine with the groups above it.
    bool ignoreParentGroups = false;

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

// The combined group settings that apply to an object (its own groups and those above it, up to its
// canvas). A disabled group has no effect.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Shown and usable: what the panel stack's hiding (opacity 0, neither interactable nor blocking)
    // and covering (not interactable) take away.
    bool TakesInput() const { return alpha > 0 && interactable && blocksRaycasts; }
};
GroupState CombinedGroupState(const SceneObject& object);

}  // namespace engine
