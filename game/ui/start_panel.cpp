#include "game/ui/start_panel.hpp"

#include "engine/application/application.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/ui/panel_bindings.hpp"
#include "game/ui/scene_states.hpp"
#include "game/ui/setting_panel.hpp"
#include "game/ui/staff_panel.hpp"

namespace embers {

void StartPanel::InitEvent() {
    engine::SceneObject& view = *ActivePanel();
    BindButton(view, "SettingButton", [this] { Push(std::make_unique<SettingPanel>()); });
    BindButton(view, "StaffButton", [this] { Push(std::make_unique<StaffPanel>()); });
    BindButton(view, "StartButton", [] {
        if (auto* root = Tavrin::GameRoot::Instance())
            root->LoadScene(std::make_unique<Level1Scene>(), true, true);
    });
    BindButton(view, "ExitButton", [] { engine::QuitApplication(); });
    BindButton(view, "ContinueButton", [] {
        if (auto* root = Tavrin::GameRoot::Instance()) root->LoadLastScene();
    });
}

}  // namespace embers
