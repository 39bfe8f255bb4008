#pragma once
// Game-wide settings of the current run: the game-time factor and the two volumes. Not saved; every run
// starts at the defaults.

#include "engine/architecture/model.hpp"

namespace embers {

class GameState final : public engine::Model {
public:
    float GetGameTimeScale() const { return _gameTimeScale; }
    // Stores the factor and applies it at once as the engine's global time factor; publishes nothing
    // (ChangeGameScale does).
    void SetGameTimeScale(float timeScale);

    // Linear factors, 1 = full volume. The setters store the value, then publish GameStateChangeEvent,
    // so receivers read the new value.
    float GetMusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume);
    float GetSoundVolume() const { return _soundVolume; }
    void SetSoundVolume(float volume);

protected:
    // Runs once when the architecture initialises its models.
    void OnInit() override;

private:
    float _gameTimeScale = 1.0f;
    float _musicVolume = 0.8f;
    float _soundVolume = 0.5f;
};

}  // namespace embers
