/*
 * Holds the run's time factor and volumes. A volume change is announced by an event, while a new
 * time factor goes straight to the engine clock.
 */
#include "game/core/game_state.hpp"

#include "engine/architecture/architecture_base.hpp"
#include "engine/time/time.hpp"
#include "game/core/game_events.hpp"

namespace embers {

void GameState::SetGameTimeScale(float timeScale) {
    _gameTimeScale = timeScale;
    engine::Time::SetTimeScale(timeScale);
}

void GameState::SetMusicVolume(float volume) {
    _musicVolume = volume;
    // The event carries no value, so the store above has to come first.
    GetArchitecture().Publish(GameStateChangeEvent{});
}

void GameState::SetSoundVolume(float volume) {
    _soundVolume = volume;
    GetArchitecture().Publish(GameStateChangeEvent{});
}

void GameState::OnInit() {
    // Plain stores: initialisation neither touches the engine clock nor announces anything.
    _gameTimeScale = 1.0f;
    _musicVolume = 0.8f;
    _soundVolume = 0.5f;
}

}  // namespace embers
