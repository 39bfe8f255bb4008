/*
 * Shows the zone's text on the HUD when the player enters and closes it when the player leaves.
 * The panel found on entry is remembered, so leaving acts on that same panel even if another is on
 * top by then.
 */
#include "game/mechanics/display_tips.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "game/ui/main_panel.hpp"

namespace embers {

void DisplayTips::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    Tavrin::GameRoot* root = Tavrin::GameRoot::Instance();
    Tavrin::PanelManager* panels = root ? root->GetPanelManager() : nullptr;
    mainPanel = panels ? dynamic_cast<MainPanel*>(panels->GetActivePanel()) : nullptr;
    // Null when the active panel is not a MainPanel, which also makes the exit handler do nothing.
    mainPanelView_ = mainPanel ? mainPanel->ActivePanel() : nullptr;
    if (mainPanel) mainPanel->DisplayTipsPanel(displaytext);
}

void DisplayTips::OnTriggerExit(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    if (mainPanel && mainPanelView_) mainPanel->ShutDisplayPanel();
}

}  // namespace embers
