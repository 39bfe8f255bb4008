/*
 * Changes the game-time factor through GameState and then announces it. Without a GameState it
 * logs a warning and publishes nothing, so receivers do not hear of a factor that was not applied.
 */
#include "game/core/change_game_scale.hpp"

#include "engine/architecture/architecture_base.hpp"
#include "engine/core/log.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_state.hpp"

namespace embers {

void ChangeGameScale::OnExecute() {
    engine::ArchitectureBase& architecture = GetArchitecture();
    GameState* game = architecture.GetModel<GameState>();
    if (!game) {
        engine::log::Warning("ChangeGameScale: GameState is not registered, time factor unchanged");
        return;
    }
    game->SetGameTimeScale(_timescale);
    architecture.Publish(GameTimeScaleChangeEvent{_timescale});
}

}  // namespace embers
