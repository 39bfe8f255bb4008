#pragma once
// The shared execute step of the two health commands.

#include <string_view>

namespace engine {
class ArchitectureBase;
}

namespace embers {

// Adds delta (wide, so that negating any int fits) to the player's health and announces the change; logs and
// skips when the architecture has no PlayerState.
void ChangeHealth(engine::ArchitectureBase& architecture, long long delta, std::string_view commandName);

}  // namespace embers
