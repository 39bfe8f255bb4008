/*
 * Ties two volume sliders to GameState in both directions: ShowModelValues copies the model into
 * the sliders, and the listeners attached in InitEvent write a moved slider back.
 */
#include "game/ui/setting_panel.hpp"

#include "engine/ui/slider.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/game_state.hpp"
#include "game/ui/panel_bindings.hpp"

namespace embers {

void SettingPanel::InitEvent() {
    engine::SceneObject& view = *ActivePanel();
    _model = GameRootArchitecture::Interface().GetModel<GameState>();
    BindButton(view, "ExitButton", [this] { Pop(); });
    _musicVolumeSlider = FindSlider(view, "MusicVolumeSlider");
    _soundVolumeSlider = FindSlider(view, "SoundVolumeSlider");
    // Before the handlers are attached, so that showing the values does not write them back.
    ShowModelValues();
    if (_musicVolumeSlider) {
        // The listener captures this and reads _model when the slider moves, not when it is
        // attached.
        _musicVolumeSlider->AddValueChangedListener([this](float value) { _model->SetMusicVolume(value); });
    }
    if (_soundVolumeSlider) {
        _soundVolumeSlider->AddValueChangedListener([this](float value) { _model->SetSoundVolume(value); });
    }
}

void SettingPanel::OnStart() {
    BasePanel::OnStart();
    ShowModelValues();
}

// Also called from OnStart, when listeners may already be attached, hence SetValueWithoutNotify. A
// slider that was not found is skipped.
void SettingPanel::ShowModelValues() {
    if (!_model) return;
    if (_musicVolumeSlider) _musicVolumeSlider->SetValueWithoutNotify(_model->GetMusicVolume());
    if (_soundVolumeSlider) _soundVolumeSlider->SetValueWithoutNotify(_model->GetSoundVolume());
}

}  // namespace embers
