/*
 * Publishes an empty SpeedUpEvent and changes no state of its own.
 */
#include "game/core/speed_up_command.hpp"

#include "engine/architecture/architecture_base.hpp"
#include "game/core/game_events.hpp"

namespace embers {

void SpeedUpCommand::OnExecute() {
    GetArchitecture().Publish(SpeedUpEvent{});
}

}  // namespace embers
