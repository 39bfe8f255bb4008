/*
 * Takes an item out of the world by destroying the whole object that carries the component, not
 * the component alone.
 */
#include "game/player/collect_able.hpp"

#include "engine/scene/world.hpp"

namespace embers {

void CollectAble::Collect() {
    Owner().GetWorld().Destroy(&Owner());
}

}  // namespace embers
