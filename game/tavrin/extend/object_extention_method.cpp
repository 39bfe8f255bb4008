/*
 * Finds children by name and switches views between shown, covered and hidden through a canvas
 * group, which is added on first use.
 */
#include "game/tavrin/extend/object_extention_method.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/canvas_group.hpp"

namespace Tavrin::Extend {

engine::SceneObject* ObjectExtentionMethod::FindChildGameObject(engine::SceneObject& obj,
                                                                std::string_view childName) {
    if (engine::SceneObject* found = obj.FindInChildren(childName)) return found;
    engine::log::Warning(obj.Name() + "里找不到名为" + std::string(childName) + "的子对象");
    return nullptr;
}

void ObjectExtentionMethod::PanelAppearance(engine::SceneObject& t, bool on_off, bool active) {
    auto* group = GetOrAddComponent<engine::CanvasGroup>(t);
    group->blocksRaycasts = on_off;
    group->interactable = on_off;
    group->alpha = on_off ? 1.0f : 0.0f;
    // Passing false, true gives alpha 0 on an object that stays active; false, false would
    // deactivate it.
    t.SetActive(on_off || active);
}

// Leaves alpha and interactable alone, so a covered panel keeps its look.
void ObjectExtentionMethod::SetBlocksPointerInput(engine::SceneObject& t, bool blocks) {
    GetOrAddComponent<engine::CanvasGroup>(t)->blocksRaycasts = blocks;
}

}  // namespace Tavrin::Extend
