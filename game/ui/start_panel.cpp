/*
 * Wires the start menu's six buttons by name to their actions and gives Escape a handler of its
 * own. Settings, staff and achievements each push a new panel through the base class; start and
 * continue hand over to the game root; exit quits the application directly. Escape quits only
 * through the confirm panel's callback.
 */
#include "game/ui/start_panel.hpp"

#include "engine/application/application.hpp"
#include "engine/ui/navigation_view.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/ui/achievements_panel.hpp"
#include "game/ui/confirm_panel.hpp"
#include "game/ui/panel_bindings.hpp"
#include "game/ui/scene_states.hpp"
#include "game/ui/setting_panel.hpp"
#include "game/ui/staff_panel.hpp"

namespace embers {

void StartPanel::InitEvent() {
    engine::SceneObject& view = *ActivePanel();
    BindButton(view, "SettingButton", [this] { Push(std::make_unique<SettingPanel>()); });
    BindButton(view, "StaffButton", [this] { Push(std::make_unique<StaffPanel>()); });
    // The root is looked up at click time, not when the button is bound, so a click with no root
    // in place does nothing.
    BindButton(view, "StartButton", [] {
        if (auto* root = Tavrin::GameRoot::Instance())
            root->LoadScene(std::make_unique<Level1Scene>(), true, true);
    });
    BindButton(view, "ExitButton", [] { engine::QuitApplication(); });
    BindButton(view, "ContinueButton", [] {
        if (auto* root = Tavrin::GameRoot::Instance()) root->LoadLastScene();
    });
    BindButton(view, "AchievementButton", [this] { Push(std::make_unique<AchievementsPanel>()); });
    // Escape on the menu asks first: a stray key must not end the game. "退出" still quits at once.
    Tavrin::Extend::ObjectExtentionMethod::GetOrAddComponent<engine::NavigationView>(view)->SetCancelHandler(
        [this] {
            Push(std::make_unique<ConfirmPanel>(ConfirmQuestion{"要退出游戏吗？", "成就与进度都已保存。",
                                                                "退出", [] { engine::QuitApplication(); }}));
        });
}

}  // namespace embers
