#pragma once
// The in-level display: health bar, tips box, achievement pop-up, settings and exit buttons.

#include "engine/architecture/subscription.hpp"
#include "engine/scene/object.hpp"
#include "game/tavrin/base_panel.hpp"

namespace engine {
class Slider;
}

namespace embers {

class PlayerState;
struct AchievementScriptObject;

class MainPanel final : public Tavrin::BasePanel {
public:
    static inline const std::string path = "Prefabs/UI/Panel/MainPanel";
    MainPanel() : BasePanel(Tavrin::UIType(path)) {}

    void OnStart() override;
    void OnDestroy(bool isDestroy) override;

    // Shows the tips box with "提示：" followed by the tip.
    void DisplayTipsPanel(const std::string& tips);
    // Hides the tips box (its text stays).
    void ShutDisplayPanel();
    // Shows one achievement's description and picture; hides the pop-up 1.5 s of real time later.
    void DisplayAchievementPanel(const AchievementScriptObject& achievementobject);
    // Hides the pop-up `time` milliseconds of real time from now (the game-time factor does not stretch it).
    void DestroyAfterAPeriod(int time);

    engine::SceneObject* TipsPanel() const { return tipsPanel.Get(); }
    engine::SceneObject* AchievementPanel() const { return achievementPanel.Get(); }
    engine::Slider* GetHealthBar() const { return HealthBar.Get(); }

protected:
    void InitEvent() override;

private:
    void ShowHealth();

    engine::Ref<engine::Slider> HealthBar;
    PlayerState* playerState = nullptr;
    engine::Subscription unregister;
    engine::Ref<engine::SceneObject> tipsPanel;
    engine::Ref<engine::SceneObject> achievementPanel;
};

}  // namespace embers
