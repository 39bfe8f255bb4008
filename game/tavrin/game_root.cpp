/*
 * Boots the game and sends scene changes through one preparation step. Start fills the player and
 * achievement models from the save file, then asks for the start scene. Both LoadScene overloads
 * call PrepareSceneChange, which resets health and game time, records the level and writes the
 * save, before the scene controller gets the new state. Continue and the command-line level share
 * EnterLevel, and a failed load comes back through ReturnToStart. Since each LoadScene writes the
 * models to disk, they must hold the saved data before the first call.
 */
#include "game/tavrin/game_root.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/achievements/achievement_manager.hpp"
#include "game/achievements/load_system.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/change_game_scale.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/ui/scene_states.hpp"

namespace Tavrin {

engine::Ref<GameRoot> GameRoot::instance;
std::string GameRoot::startLevel;

GameRoot* GameRoot::Instance() {
    // The reference reads as empty once its object is destroyed, so the next call searches the
    // current world again. The root found may not have run Awake yet.
    if (!instance) {
        if (engine::World* world = engine::World::Current()) instance = world->FindObjectOfType<GameRoot>();
    }
    return instance.Get();
}

void GameRoot::Awake() {
    // Instance() may already have registered this very object, so only a different live root makes
    // this one a duplicate. The early return keeps a duplicate from adding a second LoadSystem and
    // AchievementManager.
    if (instance && instance.Get() != this) {
        // A scene holding a game root was loaded again: the first one stays.
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    instance = this;
    sceneSystem->SetLoadFailedHandler([this](const std::string& scene) { ReturnToStart(scene); });
    Owner().AddComponent<embers::LoadSystem>();
    Owner().AddComponent<embers::AchievementManager>();
    Owner().DontDestroyOnLoad();
}

void GameRoot::Start() {
    engine::Time::SetTargetFrameRate(120);
    auto& architecture = embers::GameRootArchitecture::Interface();
    _playermodel = architecture.GetModel<embers::PlayerState>();
    _achievementmodel = architecture.GetModel<embers::AchievementAppModel>();

    if (engine::SceneObject* loadPanel = Owner().GetWorld().Find(loadPanelName)) {
        Extend::ObjectExtentionMethod::PanelAppearance(*loadPanel, true, true);
    }
    // Must come before the LoadScene below, which saves both models: without this step the first
    // boot save would replace the stored achievements, event counts and level name with whatever
    // the models start with.
    if (auto save = embers::LoadSystem::Load()) {
        _achievementmodel->SetAchievementList(save->AchievementList);
        _achievementmodel->SetEventFrequencyDict(save->EventDict.ToDictionary());
        _playermodel->SetScene(save->scene);
    }
    LoadScene(std::make_unique<embers::StartScene>(), false, true);
}

void GameRoot::Update() {
    sceneSystem->OnSceneUpdate();
    // The level asked for on the command line, once the start scene has entered as at any boot.
    if (!startLevel.empty() && sceneSystem->IsReady()) {
        // Emptied before the level is entered, so that later frames do not enter it again.
        std::string level = std::exchange(startLevel, {});
        engine::log::Info("命令行指定的关卡：" + level);
        EnterLevel(level);
    }
}

bool GameRoot::SetStartLevel(const std::string& scene) {
    if (!embers::IsLevelScene(scene)) return false;
    startLevel = scene;
    return true;
}

void GameRoot::ReturnToStart(const std::string& failedScene) {
    // Without a start scene there is nothing to go back to; the failure is logged.
    if (failedScene == "Start") return;
    engine::log::Info("回到开始场景");
    LoadScene(std::make_unique<embers::StartScene>(), true, true);
}

void GameRoot::PrepareSceneChange(const SceneState& sceneState) {
    auto& architecture = embers::GameRootArchitecture::Interface();
    if (!_playermodel) _playermodel = architecture.GetModel<embers::PlayerState>();
    if (!_achievementmodel) _achievementmodel = architecture.GetModel<embers::AchievementAppModel>();
    _playermodel->ResetHealthAndPosition();
    ResetGameTimeScale();
    // The start scene is not recorded, so the save keeps naming the last level: after a level and
    // then "Start", LoadLastScene still finds that level.
    if (sceneState.SceneName() != "Start") _playermodel->SetScene(sceneState.SceneName());
    embers::LoadSystem::Save(*_playermodel, *_achievementmodel);
}

void GameRoot::LoadScene(std::unique_ptr<SceneState> sceneState, bool loadPanel, bool reload) {
    // Reads the state before the move on the next line, which leaves `sceneState` empty.
    PrepareSceneChange(*sceneState);
    sceneSystem->SetScene(std::move(sceneState), loadPanel, reload);
}

void GameRoot::LoadScene(std::unique_ptr<SceneState> sceneState, bool reload) {
    PrepareSceneChange(*sceneState);
    engine::log::Info("切换到场景：" + _playermodel->GetScene());
    sceneSystem->SetScene(std::move(sceneState), reload);
}

void GameRoot::LoadLastScene() {
    auto save = embers::LoadSystem::Load();
    if (!save) return;
    engine::log::Info("存档内的场景：" + save->scene);
    _achievementmodel = embers::GameRootArchitecture::Interface().GetModel<embers::AchievementAppModel>();
    _achievementmodel->SetEventFrequencyDict(save->EventDict.ToDictionary());
    _achievementmodel->SetAchievementList(save->AchievementList);
    EnterLevel(save->scene);
}

void GameRoot::EnterLevel(const std::string& scene) {
    _playermodel = embers::GameRootArchitecture::Interface().GetModel<embers::PlayerState>();
    _playermodel->ResetHealthAndPosition();
    ResetGameTimeScale();
    _playermodel->SetScene(scene);
    // Only a name that yields a state reaches LoadScene, which repeats the resets and writes the
    // save. For other names the model has taken the name, but this call saves and loads nothing.
    if (std::unique_ptr<SceneState> state = embers::MakeLevelScene(scene)) {
        LoadScene(std::move(state), true, true);
        return;
    }
    if (scene.empty()) engine::log::Info("还没有可用的存档");
}

void GameRoot::SaveScene() {
    auto& architecture = embers::GameRootArchitecture::Interface();
    embers::LoadSystem::Save(*architecture.GetModel<embers::PlayerState>(),
                             *architecture.GetModel<embers::AchievementAppModel>());
}

void GameRoot::ResetPlayer() {
    embers::GameRootArchitecture::Interface().GetModel<embers::PlayerState>()->ResetHealthAndPosition();
}

void GameRoot::ResetGameTimeScale() {
    embers::GameRootArchitecture::Interface().Send(embers::ChangeGameScale(1.0f));
}

void GameRoot::Reflect(engine::TypeBuilder<GameRoot>& t) {
    t.Field("loadPanelName", &GameRoot::loadPanelName);
    t.Method("SaveScene", &GameRoot::SaveScene)
        .Method("LoadLastScene", &GameRoot::LoadLastScene)
        .Method("ResetPlayer", &GameRoot::ResetPlayer)
        .Method("ResetGameTimeScale", &GameRoot::ResetGameTimeScale);
}

}  // namespace Tavrin
