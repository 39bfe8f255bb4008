#pragma once

namespace embers {

// Registers the enemies, their shots and markers, and the object pool that hands the shots out.
void RegisterEnemyTypes();

}  // namespace embers
