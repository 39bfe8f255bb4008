#pragma once
// Runs the current scene state and loads its scene, synchronously or asynchronously behind the loading
// panel with its progress slider.

#include <memory>
#include <string>
#include <vector>

#include "engine/time/routine.hpp"
#include "game/tavrin/scene_state.hpp"

namespace Tavrin {

class SceneController {
public:
    SceneController() = default;
    ~SceneController();
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    // Makes the state current and loads its scene asynchronously (optionally behind the loading panel).
    void SetScene(std::unique_ptr<SceneState> sceneState, bool loadPanel, bool reload);
    // The same with a synchronous load.
    void SetScene(std::unique_ptr<SceneState> sceneState, bool reload);
    // Runs the current state's per-frame step while it is ready.
    void OnSceneUpdate();

    SceneState* State() const { return state.get(); }
    bool IsReady() const { return isReady; }
    const std::string& SceneName() const { return sceneName; }

private:
    void Replace(std::unique_ptr<SceneState> sceneState);
    void LoadScene();
    void LoadSceneAsync(bool loadPanel);
    void SubscribeSceneLoaded();
    void SceneLoaded(const std::string& scene);
    engine::Routine AsyncLoad(bool loadPanel);

    std::unique_ptr<SceneState> state;
    std::vector<std::unique_ptr<SceneState>> retired_;
    bool isReady = false;
    std::string sceneName;
    int sceneLoadedListener_ = 0;
};

}  // namespace Tavrin
