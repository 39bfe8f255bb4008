/*
 * Swaps the current scene state and carries the new one from load request to entry. SetScene
 * retires the old state through Replace, then either enters the new one at once or requests its
 * scene. After a request, a scene-loaded listener calls OnEnter and sets isReady, while
 * OnSceneUpdate watches the shared loading_ request for failure. The listener holds a raw this, so
 * the destructor has to remove it.
 */
#include "game/tavrin/scene_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/loading_slider.hpp"

namespace Tavrin {

SceneController::~SceneController() {
    UnsubscribeSceneLoaded();
}

void SceneController::Replace(std::unique_ptr<SceneState> sceneState) {
    isReady = false;
    if (state) state->OnExit();
    // The old state may be the caller's context (a button of one of its panels asked for the change):
    // keep it alive until the next frame instead of deleting it under the caller.
    if (state) retired_.push_back(std::move(state));
    state = std::move(sceneState);
    sceneName = state ? state->SceneName() : std::string();
}

void SceneController::SetScene(std::unique_ptr<SceneState> sceneState, bool loadPanel, bool reload) {
    Replace(std::move(sceneState));
    if (!state) return;
    if (!reload) {
        state->OnEnter();
        return;
    }
    LoadSceneAsync(loadPanel);
}

// The lone flag here is reload, whereas the three-argument form takes loadPanel in that position.
void SceneController::SetScene(std::unique_ptr<SceneState> sceneState, bool reload) {
    Replace(std::move(sceneState));
    if (!state) return;
    if (!reload) {
        state->OnEnter();
        return;
    }
    LoadScene();
}

void SceneController::OnSceneUpdate() {
    retired_.clear();
    // Failure is handled before the per-frame step because LoadFailed drops the state, and its
    // handler may already have set another.
    if (loading_ && loading_->Failed()) {
        LoadFailed();
        return;
    }
    if (isReady && state) state->OnUpdate();
}

void SceneController::LoadScene() {
    loading_ = engine::World::Current()->Scenes().LoadScene(sceneName);
    SubscribeSceneLoaded();
}

void SceneController::LoadSceneAsync(bool loadPanel) {
    engine::log::Info("异步加载场景");
    if (GameRoot* root = GameRoot::Instance()) root->StartRoutine(AsyncLoad(loadPanel));
    SubscribeSceneLoaded();
}

void SceneController::SubscribeSceneLoaded() {
    // One subscription per load request; a second request before the first load finished must not
    // enter the new state twice.
    if (sceneLoadedListener_ != 0) return;
    sceneLoadedListener_ = engine::World::Current()->Scenes().AddSceneLoadedListener(
        [this](const std::string& scene) { SceneLoaded(scene); });
}

void SceneController::UnsubscribeSceneLoaded() {
    if (sceneLoadedListener_ == 0) return;
    if (engine::World* world = engine::World::Current())
        world->Scenes().RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void SceneController::SceneLoaded(const std::string& /*scene*/) {
    loading_.reset();
    if (state) state->OnEnter();
    // Raised only after OnEnter has returned, so OnSceneUpdate cannot step a state that is still
    // entering.
    isReady = true;
    UnsubscribeSceneLoaded();
    engine::log::Info(sceneName + "场景加载完毕！");
}

void SceneController::LoadFailed() {
    loading_.reset();
    UnsubscribeSceneLoaded();
    std::string failed = sceneName;
    engine::log::Error(failed + "场景加载失败！");
    if (state) retired_.push_back(std::move(state));
    sceneName.clear();
    // The handler runs last, when the failed state, request and listener are already cleared, so
    // it can call SetScene for another scene without the new state being touched afterwards. It
    // gets the copied name because sceneName is empty by now.
    if (loadFailed_) loadFailed_(failed);
}

engine::Routine SceneController::AsyncLoad(bool loadPanel) {
    engine::World& world = *engine::World::Current();
    std::shared_ptr<engine::AsyncOperation> operation = world.Scenes().LoadSceneAsync(sceneName);
    // Shared with the controller so that OnSceneUpdate can see this request fail while the routine
    // is waiting.
    loading_ = operation;
    GameRoot* root = GameRoot::Instance();
    std::string panelName = root ? root->loadPanelName : std::string("AsyncLoadPanel");
    engine::Ref<engine::SceneObject> panel = world.Find(panelName);

    if (!loadPanel) {
        if (panel) Extend::ObjectExtentionMethod::PanelAppearance(*panel, false, true);
        operation->SetAllowSceneActivation(true);
        co_return;
    }
    if (!panel) {
        engine::log::Error(panelName + "面板不存在");
        co_return;
    }
    Extend::ObjectExtentionMethod::PanelAppearance(*panel, true, true);
    // Activation is held back until the slider has been set to full.
    operation->SetAllowSceneActivation(false);
    LoadingSlider slider(*panel);
    slider.Set(0);
    while (true) {
        if (operation->IsDone()) {
            // Activating the scene may have destroyed the panel, so the reference is tested again.
            if (panel) Extend::ObjectExtentionMethod::PanelAppearance(*panel, false, true);
            co_return;
        }
        float progress = operation->Progress();
        // Progress 0.45 is shown as 0.45, but 0.9 or more is shown as 1; the test below therefore
        // passes only once progress reaches 0.9.
        float shown = progress < 0.9f ? progress : 1.0f;
        slider.Set(shown);
        if (shown >= 0.9f) {
            slider.Set(1.0f);
            operation->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace Tavrin
