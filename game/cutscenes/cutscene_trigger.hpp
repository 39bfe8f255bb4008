#pragma once
// A trigger area that starts a cut-scene when the player walks in: it does what the cut-scene's start
// button does (TimelineManager::OnStartButtonClick), once; walking in again does nothing, so that a player
// who skipped the cut-scene is not shown it again on the way back.
//
//   {"type": "CutsceneTrigger", "timeline": {"$ref": 12}}

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace embers {

class TimelineManager;

class CutsceneTrigger : public engine::Behaviour {
public:
    engine::Ref<TimelineManager> timeline;

    bool Started() const { return started_; }

    static void Reflect(engine::TypeBuilder<CutsceneTrigger>& t);

protected:
    // Once the level is built: reports a trigger without its cut-scene.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool started_ = false;
};

}  // namespace embers
