/*
 * Hands the value unchanged to ChangeHealth: adding 30 at health 80 stores 100.
 */
#include "game/core/add_health_command.hpp"

#include "game/core/health_command_step.hpp"

namespace embers {

void AddHealthCommand::OnExecute() {
    ChangeHealth(GetArchitecture(), _value, "AddHealthCommand");
}

}  // namespace embers
