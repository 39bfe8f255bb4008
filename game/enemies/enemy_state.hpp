#pragma once
// The states of an enemy's machine.

#include <cstdint>

namespace embers {

enum class EnemyState : int32_t { Idle = 0, Move = 1, Arrest = 2, Attack = 3, Hurt = 4, Dead = 5 };

}  // namespace embers
