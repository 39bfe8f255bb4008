/*
 * Runs entering and leaving a scene through one shared sequence: the subclass pushes its first
 * panel, then the music starts; on exit the base state finishes first, then the listed sounds
 * stop. The concrete states differ only in their constructor arguments and first panel. A table of
 * names and factory functions builds a level's state from its scene name.
 */
#include "game/ui/scene_states.hpp"

#include <string_view>

#include "game/tavrin/audio_manager.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/start_panel.hpp"

namespace embers {

MusicSceneState::MusicSceneState(std::string scene, std::string music, std::vector<std::string> stopOnExit)
    : music_(std::move(music)), stopOnExit_(std::move(stopOnExit)) {
    // sceneName is an inherited member, so it cannot be set in the initializer list.
    sceneName = std::move(scene);
}

void MusicSceneState::OnEnter() {
    PushFirstPanel();
    Tavrin::AudioManager::PlayAudio(music_, false);
}

// The music gets no special treatment here: it stops only if the constructor also names it in
// stopOnExit, as Level2Scene does with "scene2" beside "updownmachine".
void MusicSceneState::OnExit() {
    SceneState::OnExit();
    for (const std::string& sound : stopOnExit_)
        Tavrin::AudioManager::StopAudio(sound);
}

StartScene::StartScene() : MusicSceneState("Start", "startscene", {"startscene"}) {}
void StartScene::PushFirstPanel() {
    panelManager->Push(std::make_unique<StartPanel>());
}

void LevelScene::PushFirstPanel() {
    panelManager->Push(std::make_unique<MainPanel>());
}

Level1Scene::Level1Scene() : LevelScene("Level1", "scene1", {"scene1"}) {}
// The pulley platforms' machine sound may still be playing when a level with pulleys is left.
Level2Scene::Level2Scene() : LevelScene("Level2", "scene2", {"scene2", "updownmachine"}) {}
Level3Scene::Level3Scene() : LevelScene("Level3", "scene3", {"scene3"}) {}
Level4Scene::Level4Scene() : LevelScene("Level4", "scene4", {"scene4", "updownmachine"}) {}

namespace {
// Gives every state type a plain function of the same signature, so kLevels can be constexpr and
// no state exists until an entry is called.
template <class State>
std::unique_ptr<Tavrin::SceneState> Make() {
    return std::make_unique<State>();
}
struct LevelEntry {
    std::string_view name;
    std::unique_ptr<Tavrin::SceneState> (*make)();
};
// The levels that "continue", the level exits and the command line lead to, by scene name.
constexpr LevelEntry kLevels[] = {{"Level1", &Make<Level1Scene>},
                                  {"Level2", &Make<Level2Scene>},
                                  {"Level3", &Make<Level3Scene>},
                                  {"Level4", &Make<Level4Scene>}};

// Names must match exactly, including case: "Level2" finds its entry, while "level2" and "Start"
// give null.
const LevelEntry* FindLevel(std::string_view sceneName) {
    for (const LevelEntry& level : kLevels) {
        if (level.name == sceneName) return &level;
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<Tavrin::SceneState> MakeLevelScene(const std::string& sceneName) {
    const LevelEntry* level = FindLevel(sceneName);
    return level ? level->make() : nullptr;
}

bool IsLevelScene(const std::string& sceneName) {
    return FindLevel(sceneName) != nullptr;
}

}  // namespace embers
