/*
 * Links two volume sliders with the GameState model in both directions: ShowModelValues copies the
 * model to the sliders, and the listeners write a moved slider back. InitEvent sets up both, and
 * OnStart copies again.
 */
#include "game/ui/setting_panel.hpp"

#include "engine/ui/slider.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/game_state.hpp"
#include "game/ui/panel_bindings.hpp"

namespace embers {

void SettingPanel::InitEvent() {
    engine::SceneObject& view = *ActivePanel();
    // Fetched before ShowModelValues, which returns early without a model.
    _model = GameRootArchitecture::Interface().GetModel<GameState>();
    BindButton(view, "ExitButton", [this] { Pop(); });
    _musicVolumeSlider = FindSlider(view, "MusicVolumeSlider");
    _soundVolumeSlider = FindSlider(view, "SoundVolumeSlider");
    // Before the handlers are attached, so that showing the values does not write them back.
    ShowModelValues();
    if (engine::Slider* music = _musicVolumeSlider.Get()) {
        music->AddValueChangedListener([this](float value) { _model->SetMusicVolume(value); });
    }
    if (engine::Slider* sound = _soundVolumeSlider.Get()) {
        sound->AddValueChangedListener([this](float value) { _model->SetSoundVolume(value); });
    }
}

void SettingPanel::OnStart() {
    BasePanel::OnStart();
    ShowModelValues();
}

// The setters without notification matter when OnStart calls this: the listeners are attached by
// then and would write the values back.
void SettingPanel::ShowModelValues() {
    if (!_model) return;
    if (engine::Slider* music = _musicVolumeSlider.Get())
        music->SetValueWithoutNotify(_model->GetMusicVolume());
    if (engine::Slider* sound = _soundVolumeSlider.Get())
        sound->SetValueWithoutNotify(_model->GetSoundVolume());
}

}  // namespace embers
