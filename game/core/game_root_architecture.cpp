/*
 * Fills the architecture with three models and one system. The architecture owns them through the
 * unique_ptrs, and other code looks each model up by type with GetModel.
 */
#include "game/core/game_root_architecture.hpp"

#include <memory>

#include "game/achievements/achievement_system.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/game_state.hpp"
#include "game/core/player_state.hpp"

namespace embers {

void GameRootArchitecture::Register() {
    RegisterModel(std::make_unique<PlayerState>());
    RegisterModel(std::make_unique<GameState>());
    RegisterModel(std::make_unique<AchievementAppModel>());
    // After the models: its initialisation hook looks up AchievementAppModel.
    RegisterSystem(std::make_unique<AchievementSystem>());
}

}  // namespace embers
