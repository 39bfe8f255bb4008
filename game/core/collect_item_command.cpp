/*
 * Turns one pick-up into a backpack count and two events; without a PlayerState it logs a warning
 * and neither counts nor publishes.
 */
#include "game/core/collect_item_command.hpp"

#include "engine/architecture/architecture_base.hpp"
#include "engine/core/log.hpp"
#include "game/core/game_events.hpp"
#include "game/core/player_state.hpp"

namespace embers {

void CollectItemCommand::OnExecute() {
    engine::log::Info("拾取物品：" + _itemname);
    engine::ArchitectureBase& architecture = GetArchitecture();
    PlayerState* player = architecture.GetModel<PlayerState>();
    if (!player) {
        engine::log::Warning("CollectItemCommand: PlayerState is not registered, " + _itemname +
                             " not counted");
        return;
    }
    // A new name starts at 0 and so ends at 1.
    ++player->GetBackPack()[_itemname];
    // The count is already raised, so receivers of either event read the new total.
    architecture.Publish(CollectItemEvent{_itemname});
    architecture.Publish(EventTrigeerEvent{"Collect:" + _itemname});
}

}  // namespace embers
