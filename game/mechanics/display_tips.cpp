/*
 * Shows a text in the HUD when the player enters a trigger area and closes it on leaving. The view
 * remembered on entry ties the two together, so that leaving closes the box only in the same HUD.
 */
#include "game/mechanics/display_tips.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "game/ui/main_panel.hpp"

namespace embers {

namespace {
Tavrin::PanelManager* CurrentPanels() {
    Tavrin::GameRoot* root = Tavrin::GameRoot::Instance();
    return root ? root->GetPanelManager() : nullptr;
}
}  // namespace

void DisplayTips::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    Tavrin::PanelManager* panels = CurrentPanels();
    // With another panel on top, or none, the cast gives null: no tip is shown, the remembered
    // view is cleared and leaving does nothing.
    auto* hud = panels ? dynamic_cast<MainPanel*>(panels->GetActivePanel()) : nullptr;
    mainPanel = hud ? hud->ActivePanel() : nullptr;
    if (hud) hud->DisplayTipsPanel(displaytext);
}

void DisplayTips::OnTriggerExit(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player") || !mainPanel) return;
    // The HUD whose view was remembered, wherever it now is in the stack.
    Tavrin::PanelManager* panels = CurrentPanels();
    auto* hud = panels ? dynamic_cast<MainPanel*>(panels->Registered(MainPanel::path)) : nullptr;
    // A HUD built since the entry has a different view and keeps whatever it shows.
    if (hud && hud->ActivePanel() == mainPanel.Get()) hud->ShutDisplayPanel();
}

void DisplayTips::Reflect(engine::TypeBuilder<DisplayTips>& t) {
    t.Field("displaytext", &DisplayTips::displaytext);
}

}  // namespace embers
