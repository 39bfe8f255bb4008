#pragma once
// An item lying in the level (its object is tagged "CollectAble"; its name is the item's identity).

#include "engine/scene/behaviour.hpp"

namespace embers {

class CollectAble : public engine::Behaviour {
public:
    // Removes the item from the level.
    void Collect();
};

}  // namespace embers
