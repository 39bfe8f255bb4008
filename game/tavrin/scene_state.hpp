#pragma once
// The program-side companion of one engine scene: its name, the panel manager of its user interface,
// and enter, per-frame and exit steps. Exactly one state is current at a time.

#include <memory>
#include <string>

namespace Tavrin {

class GameRoot;
class PanelManager;

class SceneState {
public:
    virtual ~SceneState();
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;

    // After the state's scene has been loaded and activated.
    virtual void OnEnter() {}
    // Every frame while the state is current and ready.
    virtual void OnUpdate() {}
    // When the next state is set, before its scene loads: destroys every panel of this state.
    virtual void OnExit();

    const std::string& SceneName() const { return sceneName; }
    PanelManager& GetPanelManager() const { return *panelManager; }

protected:
    // Creates the state's panel manager, which makes itself the game root's current one.
    SceneState();
    GameRoot* Game() const;

    std::shared_ptr<PanelManager> panelManager;
    std::string sceneName;
};

}  // namespace Tavrin
