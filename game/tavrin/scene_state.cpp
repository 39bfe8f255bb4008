/*
 * Ties a panel manager to each state: constructing the next state already switches the game root
 * to its manager, before the old state exits.
 */
#include "game/tavrin/scene_state.hpp"

#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"

namespace Tavrin {

SceneState::SceneState() : panelManager(PanelManager::Create()) {}

SceneState::~SceneState() = default;

void SceneState::OnExit() {
    panelManager->PopAll();
}

GameRoot* SceneState::Game() const {
    return GameRoot::Instance();
}

}  // namespace Tavrin
