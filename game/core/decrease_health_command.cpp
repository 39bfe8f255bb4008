/*
 * Feeds the negated value to ChangeHealth: a loss of 30 at health 20 stores 0.
 */
#include "game/core/decrease_health_command.hpp"

#include "game/core/health_command_step.hpp"

namespace embers {

void DecreaseHealthCommand::OnExecute() {
    // Widened before negating, because the negative of the smallest int does not fit in an int.
    ChangeHealth(GetArchitecture(), -static_cast<long long>(_value), "DecreaseHealthCommand");
}

}  // namespace embers
