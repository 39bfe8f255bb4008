#include "game/core/health_command_step.hpp"

#include <algorithm>
#include <string>

#include "engine/architecture/architecture_base.hpp"
#include "engine/core/log.hpp"
#include "game/core/game_events.hpp"
#include "game/core/player_state.hpp"

namespace embers {

void ChangeHealth(engine::ArchitectureBase& architecture, long long delta, std::string_view commandName) {
    PlayerState* player = architecture.GetModel<PlayerState>();
    if (!player) {
        engine::log::Warning(std::string(commandName) + ": PlayerState is not registered, health unchanged");
        return;
    }
    // Summed wide so that no int argument overflows, and limited before narrowing back to int.
    const long long health = std::clamp<long long>(player->GetHealth() + delta, 0, PlayerState::kMaxHealth);
    player->SetHealth(static_cast<int>(health));
    architecture.Publish(HealthChangeEvent{});
}

}  // namespace embers
