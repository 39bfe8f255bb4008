#pragma once
// Runs the current scene state and loads its scene, synchronously or asynchronously behind the loading
// panel with its progress slider. A scene that cannot be loaded is reported to the load-failed handler.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/routine.hpp"

namespace engine {
class AsyncOperation;
}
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
    // Runs the current state's per-frame step while it is ready; first handles a load that failed.
    void OnSceneUpdate();
    // Called with the scene's name when a load fails (the scene is missing or broken); the state that
    // was to enter is dropped without its exit step, since it never entered.
    void SetLoadFailedHandler(std::function<void(const std::string& sceneName)> handler) {
        loadFailed_ = std::move(handler);
    }

    SceneState* State() const { return state.get(); }
    bool IsReady() const { return isReady; }
    const std::string& SceneName() const { return sceneName; }

private:
    void Replace(std::unique_ptr<SceneState> sceneState);
    void LoadScene();
    void LoadSceneAsync(bool loadPanel);
    void SubscribeSceneLoaded();
    void UnsubscribeSceneLoaded();
    void SceneLoaded(const std::string& scene);
    void LoadFailed();
    engine::Routine AsyncLoad(bool loadPanel);

    std::unique_ptr<SceneState> state;
    std::vector<std::unique_ptr<SceneState>> retired_;
    bool isReady = false;
    std::string sceneName;
    int sceneLoadedListener_ = 0;
    // The engine's load request of the current state's scene, until it has entered or failed.
    std::shared_ptr<engine::AsyncOperation> loading_;
    std::function<void(const std::string&)> loadFailed_;
};

}  // namespace Tavrin
