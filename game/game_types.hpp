#pragma once

namespace embers {

// Registers every component type of the game with the engine's type registry, so that scenes and
// templates can name them. Safe to call more than once.
void RegisterGameTypes();

}  // namespace embers
