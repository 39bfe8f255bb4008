#pragma once
// Loads the achievement assets from the resource folder "Achievement" into the achievement model and
// shows every unlock in the HUD's pop-up. One manager, on the persistent game root, for the whole run.

#include "engine/scene/behaviour.hpp"

namespace embers {

class AchievementAppModel;
struct AchievementEvent;

class AchievementManager : public engine::Behaviour {
public:
    static AchievementManager* Instance() { return instance_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnAchievement(const AchievementEvent& e);

    static AchievementManager* instance_;
    AchievementAppModel* _model = nullptr;
};

// Every asset under the resource folder "Achievement" ({"kind": "achievement", "archieveName",
// "archieveImage", "archieveDescription"}), in file-name order.
std::vector<struct AchievementScriptObject> LoadAchievementAssets();

}  // namespace embers
