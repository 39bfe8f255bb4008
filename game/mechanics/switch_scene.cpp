/*
 * Runs the item check on contact with the player, then either shows the missing names on the main
 * panel or resets the player and loads the next scene. The trigger and collision callbacks share
 * the check and the tip but choose the scene differently. With checkitem off, or before Start has
 * fetched the model, contact does nothing.
 */
#include "game/mechanics/switch_scene.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/scene_states.hpp"

namespace embers {

void SwitchScene::Start() {
    _model = GameRootArchitecture::Interface().GetModel<PlayerState>();
}

bool SwitchScene::CheckItem() {
    // The loop does not stop at the first gap, so the tip names every missing item: with only the
    // key held out of key and rope, "rope," is appended. An empty list passes.
    bool result = true;
    const auto& backpack = _model->GetBackPack();
    for (const std::string& name : itemlist) {
        if (backpack.find(name) == backpack.end()) {
            displaytext += name + ",";
            result = false;
        }
    }
    return result;
}

MainPanel* SwitchScene::TopHud(bool logName) {
    Tavrin::GameRoot* root = Tavrin::GameRoot::Instance();
    Tavrin::PanelManager* panels = root ? root->GetPanelManager() : nullptr;
    Tavrin::BasePanel* top = panels ? panels->GetActivePanel() : nullptr;
    if (logName && top && top->ActivePanel()) engine::log::Info(top->ActivePanel()->Name());
    // Gives null when no panel is open or another kind of panel is on top, and callers then leave
    // the tip alone.
    return dynamic_cast<MainPanel*>(top);
}

void SwitchScene::ShowMissing(bool logTopPanel) {
    if (MainPanel* hud = TopHud(logTopPanel)) hud->DisplayTipsPanel(displaytext);
    // CheckItem appends to this text, so it is reset even when no panel showed it; otherwise names
    // would pile up with each contact.
    displaytext = kPrefix;
}

void SwitchScene::HideTip() {
    if (MainPanel* hud = TopHud(true)) hud->ShutDisplayPanel();
}

void SwitchScene::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player") || !checkitem || !_model) return;
    if (!CheckItem()) {
        ShowMissing(true);
        return;
    }
    engine::log::Info("切换到场景" + targetscene);
    // The trigger form knows the later levels and the menu; no exit leads to Level1.
    std::unique_ptr<Tavrin::SceneState> state;
    if (targetscene == "Start") {
        state = std::make_unique<StartScene>();
    } else if (targetscene != "Level1") {
        state = MakeLevelScene(targetscene);
    }
    Tavrin::GameRoot* root = Tavrin::GameRoot::Instance();
    // Level1 leaves the state null and stops here, before the player is reset.
    if (!state || !root) return;
    root->ResetPlayer();
    root->LoadScene(std::move(state), true, true);
}

void SwitchScene::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.otherObject || !collision.otherObject->CompareTag("Player") || !checkitem || !_model)
        return;
    if (!CheckItem()) {
        ShowMissing(false);
        return;
    }
    engine::log::Info("切换到场景" + targetscene);
    Tavrin::GameRoot* root = Tavrin::GameRoot::Instance();
    // This form accepts a single target name and loads Level3Scene for it; other names end here
    // after the log line.
    if (targetscene != "SecondMission" || !root) return;
    root->ResetPlayer();
    root->LoadScene(std::make_unique<Level3Scene>(), true, true);
}

void SwitchScene::OnTriggerExit(engine::Collider& /*other*/) {
    HideTip();
}
void SwitchScene::OnCollisionExit(const engine::Collision& /*collision*/) {
    HideTip();
}

void SwitchScene::Reflect(engine::TypeBuilder<SwitchScene>& t) {
    t.Field("checkitem", &SwitchScene::checkitem)
        .Field("itemlist", &SwitchScene::itemlist)
        .Field("targetscene", &SwitchScene::targetscene);
}

}  // namespace embers
