#pragma once
// Music and sound volume sliders bound to GameState; reachable from the start panel and the HUD.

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

protected:
    void InitEvent() override;

private:
    void ShowModelValues();

    GameState* _model = nullptr;
    engine::Slider* _musicVolumeSlider = nullptr;
    engine::Slider* _soundVolumeSlider = nullptr;
};

}  // namespace embers
