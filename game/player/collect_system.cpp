/*
 * Turns a collision with a tagged item into a CollectItemCommand carrying the item's name, then
 * removes the item; collisions with other objects are only logged.
 */
#include "game/player/collect_system.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collision.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/collect_item_command.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/player/collect_able.hpp"

namespace embers {

void CollectSystem::OnCollision(const engine::Collision& collision) {
    engine::SceneObject* other = collision.otherObject;
    if (!other) return;
    engine::log::Info("碰撞到了", other->Name());
    if (!other->CompareTag("CollectAble")) return;
    engine::log::Info("收集物品", other->Name());
    // The name is copied first: collecting removes the item.
    std::string name = other->Name();
    GameRootArchitecture::Interface().Send(CollectItemCommand(name));
    // A tagged object without a CollectAble still sends the command but stays in the level.
    if (auto* item = other->GetComponent<CollectAble>()) item->Collect();
}

}  // namespace embers
