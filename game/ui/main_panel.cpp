/*
 * Keeps the in-level display in step with the game. InitEvent finds the widgets, hides both
 * pop-ups and subscribes to health changes; from then on each event makes ShowHealth copy the
 * model's health to the bar. The tips and achievement methods fill a pop-up and then switch it on.
 * Widgets are held as references that may be empty, so a missing one costs only its own part of
 * the display.
 */
#include "game/ui/main_panel.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/achievement_script_object.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/ui/confirm_panel.hpp"
#include "game/ui/panel_bindings.hpp"
#include "game/ui/scene_states.hpp"
#include "game/ui/setting_panel.hpp"

namespace embers {

using Tavrin::Extend::ObjectExtentionMethod;

void MainPanel::InitEvent() {
    engine::log::Info("主面板初始化");
    engine::SceneObject& view = *ActivePanel();
    tipsPanel = ObjectExtentionMethod::FindChildGameObject(view, "TipsPanel");
    if (tipsPanel) ObjectExtentionMethod::PanelAppearance(*tipsPanel, false, true);
    achievementPanel = ObjectExtentionMethod::FindChildGameObject(view, "AchievementPanel");
    if (achievementPanel) ObjectExtentionMethod::PanelAppearance(*achievementPanel, false, true);

    auto& architecture = GameRootArchitecture::Interface();
    // The bar and the model must both be set before ShowHealth, which does nothing without either.
    // The subscription reports later changes only, so the first value is shown by a direct call.
    HealthBar = FindSlider(view, "HealthBar");
    playerState = architecture.GetModel<PlayerState>();
    ShowHealth();
    unregister =
        architecture.Subscribe<HealthChangeEvent>([this](const HealthChangeEvent&) { ShowHealth(); });

    BindButton(view, "SettingButton", [this] { Push(std::make_unique<SettingPanel>()); });
    // Leaving loses the level's progress, so the exit asks first; the level stands still meanwhile.
    BindButton(view, "ExitButton", [this] {
        engine::log::Info("按下了返回按钮");
        // The action captures nothing and looks up the game root when it runs, so it does not
        // depend on this panel, which the scene change takes away.
        Push(std::make_unique<ConfirmPanel>(
            ConfirmQuestion{"回到主菜单吗？", "这一关会从头开始。", "回到菜单", [] {
                                if (auto* root = Tavrin::GameRoot::Instance())
                                    root->LoadScene(std::make_unique<StartScene>(), true);
                            }}));
    });
    engine::log::Info("主面板初始化完成");
}

// Health counts in hundredths of the bar: 75 sets it to 0.75. The cast comes before the division
// so that the fraction is kept.
void MainPanel::ShowHealth() {
    engine::Slider* bar = HealthBar.Get();
    if (bar && playerState) bar->SetValue(static_cast<float>(playerState->GetHealth()) / 100.0f);
}

void MainPanel::OnStart() {
    if (playerState) ShowHealth();
    BasePanel::OnStart();
}

// The health handler captures this panel, so the subscription must end here; a later event would
// otherwise call into a destroyed object.
void MainPanel::OnDestroy(bool isDestroy) {
    BasePanel::OnDestroy(isDestroy);
    unregister.Unsubscribe();
}

// The text is set while the box may still be hidden, so the previous tip does not flash up.
// Without a TipsText child the box still appears, with its text unchanged.
void MainPanel::DisplayTipsPanel(const std::string& tips) {
    if (!tipsPanel) return;
    if (auto* text = FindText(*tipsPanel, "TipsText")) text->SetText("提示：" + tips);
    ObjectExtentionMethod::PanelAppearance(*tipsPanel, true, true);
}

void MainPanel::ShutDisplayPanel() {
    if (tipsPanel) ObjectExtentionMethod::PanelAppearance(*tipsPanel, false, true);
}

void MainPanel::DisplayAchievementPanel(const AchievementScriptObject& achievementobject) {
    if (!achievementPanel) return;
    if (auto* text = FindText(*achievementPanel, "Description"))
        text->SetText(achievementobject.archieveDescription);
    if (auto* image = FindImage(*achievementPanel, "AchievementImage"))
        image->SetSprite(achievementobject.archieveImage);
    ObjectExtentionMethod::PanelAppearance(*achievementPanel, true, true);
    DestroyAfterAPeriod(1500);
}

void MainPanel::DestroyAfterAPeriod(int time) {
    // The wait holds the pop-up's object, not the panel: if the display is gone by then, nothing happens.
    engine::Ref<engine::SceneObject> popup = achievementPanel;
    // The reference is captured by value because the local one is gone when the wait ends. The
    // cast keeps part seconds: 1500 becomes 1.5, where integer division would give 1.
    engine::World::Current()->RunAfterRealSeconds(static_cast<float>(time) / 1000.0f, [popup] {
        if (engine::SceneObject* object = popup.Get())
            ObjectExtentionMethod::PanelAppearance(*object, false, true);
    });
}

}  // namespace embers
