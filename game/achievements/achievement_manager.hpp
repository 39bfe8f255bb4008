#pragma once
// Loads the achievement assets from the resource folder "Achievement" into the achievement model and
// shows every unlock in the HUD's pop-up. One manager, on the persistent game root, for the whole run.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"

namespace embers {

class AchievementAppModel;
struct AchievementEvent;

class AchievementManager : public engine::Behaviour {
public:
    static AchievementManager* Instance() { return instance_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnAchievement(const AchievementEvent& e);

    // Reads as absent once the manager's object is destroyed.
    static engine::Ref<AchievementManager> instance_;
    AchievementAppModel* _model = nullptr;
};

// Every asset under the resource folder "Achievement" ({"kind": "achievement", "archieveName",
// "archieveImage", "archieveDescription"}), in file-name order.
std::vector<struct AchievementScriptObject> LoadAchievementAssets();

}  // namespace embers
