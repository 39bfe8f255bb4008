/*
 * Gives panels their default reactions to stack changes. Push and Pop go to the manager set by
 * Initializa, which calls the On methods back; without a manager they do nothing.
 */
#include "game/tavrin/base_panel.hpp"

#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"

namespace Tavrin {

void BasePanel::Push(std::unique_ptr<BasePanel> newPanel) {
    if (panelManager_) panelManager_->Push(std::move(newPanel));
}

void BasePanel::Pop() {
    if (panelManager_) panelManager_->Pop();
}

void BasePanel::OnStart() {
    engine::SceneObject* view = ActivePanel();
    if (!view) return;
    Extend::ObjectExtentionMethod::PanelAppearance(*view, true, true);
    view->SetAsLastSibling();
    // The flag lives in the panel object, which survives a pop, so showing it again does not bind
    // its events twice.
    if (!ui_.Init()) {
        InitEvent();
        ui_.SetInit(true);
    }
}

void BasePanel::OnEnable() {
    if (engine::SceneObject* view = ActivePanel())
        Extend::ObjectExtentionMethod::SetBlocksPointerInput(*view, true);
}

void BasePanel::OnDisable() {
    if (engine::SceneObject* view = ActivePanel())
        Extend::ObjectExtentionMethod::SetBlocksPointerInput(*view, false);
}

void BasePanel::OnDestroy(bool isDestroy) {
    if (panelManager_) panelManager_->DestroyUI(ui_, isDestroy);
}

GameRoot* BasePanel::Game() const {
    return GameRoot::Instance();
}

}  // namespace Tavrin
