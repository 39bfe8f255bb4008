#include "game/player/out_of_range_dead.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/decrease_health_command.hpp"
#include "game/core/game_root_architecture.hpp"

namespace embers {

void OutOfRangeDead::OnTriggerEnter(engine::Collider& other) {
    // Health never exceeds 100, so this always ends at 0 or less: death.
    if (other.Owner().CompareTag("Player"))
        GameRootArchitecture::Interface().Send(DecreaseHealthCommand(100));
}

}  // namespace embers
