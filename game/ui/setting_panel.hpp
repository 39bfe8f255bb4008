#pragma once
// Music and sound volume sliders bound to GameState; reachable from the start panel and the HUD.

#include "engine/scene/object.hpp"
#include "game/tavrin/base_panel.hpp"

namespace engine {
class Slider;
}

namespace embers {

class GameState;

class SettingPanel final : public Tavrin::BasePanel {
public:
    static inline const std::string path = "Prefabs/UI/Panel/SettingPanel";
    SettingPanel() : BasePanel(Tavrin::UIType(path)) {}
    void OnStart() override;
    // Over a level, the settings are its pause menu.
    bool PausesGame() const override { return true; }

protected:
    void InitEvent() override;

private:
    void ShowModelValues();

    GameState* _model = nullptr;
    engine::Ref<engine::Slider> _musicVolumeSlider;
    engine::Ref<engine::Slider> _soundVolumeSlider;
};

}  // namespace embers
