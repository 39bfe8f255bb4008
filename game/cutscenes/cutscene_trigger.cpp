/*
 * Passes the player's first entry into a trigger area on to the linked TimelineManager, and logs a
 * warning on waking when that link is empty.
 */
#include "game/cutscenes/cutscene_trigger.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/cutscenes/timeline_manager.hpp"

namespace embers {

void CutsceneTrigger::Reflect(engine::TypeBuilder<CutsceneTrigger>& t) {
    t.Field("timeline", &CutsceneTrigger::timeline).Hint("玩家走进这片区域时开始播放的过场动画");
}

void CutsceneTrigger::Awake() {
    if (!timeline) engine::log::Warning(Owner().Name() + "的timeline为空，玩家走进来也不会播放过场动画");
}

void CutsceneTrigger::OnTriggerEnter(engine::Collider& other) {
    if (started_ || !other.Owner().CompareTag("Player")) return;
    TimelineManager* manager = timeline.Get();
    if (!manager) return;
    // Set only after a manager was found, so an entry without one does not use up the single
    // start.
    started_ = true;
    manager->OnStartButtonClick();
}

}  // namespace embers
