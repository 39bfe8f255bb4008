#pragma once
// The one persistent behaviour of the game: it survives every scene change, boots the game (frame-rate
// target, save file, start scene) and offers the scene changes that menus, the death panel and level
// exits ask for.

#include <memory>
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "game/tavrin/scene_controller.hpp"

namespace embers {
class PlayerState;
class AchievementAppModel;
}  // namespace embers

namespace Tavrin {

class PanelManager;
class SceneState;

class GameRoot : public engine::Behaviour {
public:
    // The registered game root; if none is registered (or it was destroyed), the first game root found
    // among the loaded scene objects is registered and returned. Null when there is none.
    static GameRoot* Instance();

    std::string loadPanelName = "AsyncLoadPanel";
    // The panel manager of the current scene state; each new state stores its own here.
    std::shared_ptr<PanelManager> panelManager;

    PanelManager* GetPanelManager() const { return panelManager.get(); }
    SceneController& SceneSystem() { return *sceneSystem; }

    // The standard scene change, asynchronous; `loadPanel` shows the loading panel while loading.
    void LoadScene(std::unique_ptr<SceneState> sceneState, bool loadPanel, bool reload);
    // The same preparation, then a synchronous load.
    void LoadScene(std::unique_ptr<SceneState> sceneState, bool reload);
    // Continue from the save file.
    void LoadLastScene();
    // `--start-level`: the level (a name "continue" accepts) that the next game root to boot enters once
    // its start scene has entered; false, and nothing kept, for any other name.
    static bool SetStartLevel(const std::string& scene);
    void SaveScene();
    void ResetPlayer();
    void ResetGameTimeScale();

    static void Reflect(engine::TypeBuilder<GameRoot>& t);

protected:
    // When the engine creates the game root: registers it (a later copy removes itself), creates the
    // scene controller, adds the save-file and achievement behaviours, survives scene loads.
    void Awake() override;
    // Boot: frame-rate target, models, loading panel, save file, start scene.
    void Start() override;
    void Update() override;

private:
    void PrepareSceneChange(const SceneState& sceneState);
    // Continue's way into a level by its scene name: full health, game time at 1, the level recorded and
    // its state loaded behind the loading panel. Another name loads nothing.
    void EnterLevel(const std::string& scene);
    // A scene failed to load: back to the start scene and its panel. The save keeps naming the level.
    void ReturnToStart(const std::string& failedScene);

    // Reads as absent once the game root's object is destroyed.
    static engine::Ref<GameRoot> instance;
    static std::string startLevel;
    std::unique_ptr<SceneController> sceneSystem = std::make_unique<SceneController>();
    embers::PlayerState* _playermodel = nullptr;
    embers::AchievementAppModel* _achievementmodel = nullptr;
};

}  // namespace Tavrin
