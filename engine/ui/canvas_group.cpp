/*
 * Works out the group settings in force for an object by walking from it up through its parents,
 * folding in every enabled group on the way.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState CombinedGroupState(const SceneObject& object) {
    GroupState state;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        // Two nested groups of alpha 0.5 give 0.25. The return skips just this group, so a
        // disabled one cannot end the walk either.
        o->ForEachComponent<CanvasGroup>([&](CanvasGroup* group) {
            if (!group->Enabled()) return;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        });
        // Tested after the object's groups are all folded in, so the group that ignores its
        // parents still counts itself.
        if (stop) break;
    }
    return state;
}

}  // namespace engine
