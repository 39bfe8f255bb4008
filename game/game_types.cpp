#include "game/game_types.hpp"

namespace embers {

void RegisterGameTypes() {}

}  // namespace embers
