#pragma once
// The scene states of the start scene and the four levels: each names its engine scene, shows the
// scene's first panel and starts its music on enter, and destroys its panels and stops its sounds on exit.

#include <memory>
#include <string>
#include <vector>

#include "game/tavrin/scene_state.hpp"

namespace embers {

// A state whose enter step pushes one panel and plays one piece of music, and whose exit step stops a
// list of sounds.
class MusicSceneState : public Tavrin::SceneState {
public:
    void OnEnter() override;
    void OnExit() override;

protected:
    MusicSceneState(std::string scene, std::string music, std::vector<std::string> stopOnExit);
    virtual void PushFirstPanel() = 0;

private:
    std::string music_;
    std::vector<std::string> stopOnExit_;
};

class StartScene final : public MusicSceneState {
public:
    StartScene();

private:
    void PushFirstPanel() override;
};

// The four levels show the in-level display.
class LevelScene : public MusicSceneState {
protected:
    using MusicSceneState::MusicSceneState;

private:
    void PushFirstPanel() override;
};

class Level1Scene final : public LevelScene {
public:
    Level1Scene();
};
class Level2Scene final : public LevelScene {
public:
    Level2Scene();
};
class Level3Scene final : public LevelScene {
public:
    Level3Scene();
};
class Level4Scene final : public LevelScene {
public:
    Level4Scene();
};

// The state of a level by its scene name ("Level1" to "Level4"), or null for any other name.
std::unique_ptr<Tavrin::SceneState> MakeLevelScene(const std::string& sceneName);
// Whether MakeLevelScene knows the name (without making a state, which takes over the panels).
bool IsLevelScene(const std::string& sceneName);

}  // namespace embers
