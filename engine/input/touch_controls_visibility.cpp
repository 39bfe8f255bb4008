/*
 * Compares the last used input device with the shown state on each update, and shows or hides the
 * controls through a CanvasGroup on the same object when the two differ.
 */
#include "engine/input/touch_controls_visibility.hpp"

#include "engine/input/input_actions.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {
namespace {

bool TouchInUse(const SceneObject& owner) {
    return owner.GetWorld().Service<InputActions>().LastDevice() == InputDevice::Touch;
}

}  // namespace

void TouchControlsVisibility::Awake() {
    Show(TouchInUse(Owner()));
}

void TouchControlsVisibility::Update() {
    if (TouchInUse(Owner()) != shown_) Show(!shown_);
}

void TouchControlsVisibility::Show(bool shown) {
    shown_ = shown;
    auto* group = GetComponent<CanvasGroup>();
    // Added on demand, so the object need not come with a group.
    if (!group) group = Owner().AddComponent<CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

}  // namespace engine
