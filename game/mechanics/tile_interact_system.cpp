/*
 * Registers two handlers on the Interactable beside it and reacts to the cell they report. A step
 * is converted to a cell, compared with the last one handled, and on a change the tile's name
 * selects burning or damage. Burning swaps the tile at once and leaves its removal to a routine.
 */
#include "game/mechanics/tile_interact_system.hpp"

#include <array>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tilemap/tile.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "game/core/decrease_health_command.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/mechanics/interactable.hpp"

namespace embers {
namespace {
constexpr std::array<std::string_view, 3> kWood = {"wood_plateform_0", "wood_plateform_1",
                                                   "wood_plateform_2"};
constexpr std::array<std::string_view, 3> kPaddle = {"paddle_0", "paddle_1", "paddle_2"};
template <class List>
bool Contains(const List& list, std::string_view name) {
    for (std::string_view n : list) {
        if (n == name) return true;
    }
    return false;
}
}  // namespace

void TileInteractSystem::Start() {
    _tilemap = GetComponent<engine::Tilemap>();
    if (!_tilemap) engine::log::Warning(Owner().Name() + "上没有瓦片地图，交互瓦片不会起作用");
    // The handlers live on the Interactable, so this system holds nothing of it; the handlers hold the
    // system by reference, which a removed system turns into a handler that does nothing.
    auto* interactable = GetComponent<Interactable>();
    // Without an Interactable no handler is registered, so steps never reach this system.
    if (!interactable) return;
    engine::Ref<TileInteractSystem> self = this;
    interactable->SetInteractHandler([self](engine::CellPos position, engine::SceneObject& gameobject) {
        if (TileInteractSystem* system = self.Get()) system->OnInteract(position, gameobject);
    });
    interactable->SetStepOnHandler([self](engine::Vec2 point, engine::SceneObject& gameobject) {
        TileInteractSystem* system = self.Get();
        return system ? system->StepOn(point, gameobject) : engine::CellPos{};
    });
}

engine::CellPos TileInteractSystem::StepOn(engine::Vec2 point, engine::SceneObject& gameobject) {
    _worldposition = {point.x, point.y, 0};
    engine::Tilemap* tilemap = _tilemap.Get();
    if (!tilemap) return _currentTileLocation;
    _currentTileLocation = tilemap->WorldToCell(_worldposition);
    // Acting only on a change of cell keeps a player standing on one tile from triggering it at
    // every contact.
    if (_currentTileLocation != _lastTileLocation) PhysicInteractCheck(*tilemap, gameobject);
    return _currentTileLocation;
}

void TileInteractSystem::OnInteract(engine::CellPos /*position*/, engine::SceneObject& /*gameobject*/) {}

void TileInteractSystem::PhysicInteractCheck(engine::Tilemap& tilemap, engine::SceneObject& /*gameobject*/) {
    // Recorded before the tile is looked up, so empty cells count as well: going from cell 4 to 5
    // and back to 4 checks cell 4 again.
    _lastTileLocation = _currentTileLocation;
    const engine::TileBase* tile = tilemap.TileAt(_currentTileLocation);
    if (!tile) return;
    engine::log::Info("当前方块名称：" + tile->name);
    if (Contains(kWood, tile->name)) {
        SetAnimatedTileAndDestroy(tilemap, _currentTileLocation, kBurningTile);
        return;
    }
    if (Contains(kPaddle, tile->name)) GameRootArchitecture::Interface().Send(DecreaseHealthCommand(100));
}

void TileInteractSystem::SetAnimatedTileAndDestroy(engine::Tilemap& tilemap, engine::CellPos position,
                                                   const char* path) {
    auto burning = engine::resources::Load<engine::AnimatedTile>(path);
    // Also protects the division below: zero frames would give no burning time, and a speed of 0
    // no finite one. On failure the wooden tile stays in place.
    if (!burning || burning->FrameCount() == 0 || burning->minSpeed <= 0) {
        engine::log::Warning(std::string("燃烧瓦片") + path + "不存在或没有帧，木板不会燃烧");
        return;
    }
    tilemap.SetTile(position, burning);
    // One pass of the burning animation at its slowest speed.
    float time = static_cast<float>(burning->FrameCount()) / burning->minSpeed;
    // With 8 frames at a minSpeed of 4, the tile is removed after 2 seconds.
    StartRoutine(DestroyTileAfterPeriod(time, position));
}

// The arguments are taken by value because the routine outlives the call that starts it.
engine::Routine TileInteractSystem::DestroyTileAfterPeriod(float time, engine::CellPos position) {
    co_await engine::WaitSeconds{time};
    // Looked up again after the wait, since the map may have gone in the meantime.
    if (engine::Tilemap* tilemap = _tilemap.Get()) tilemap->RemoveTile(position);
}

}  // namespace embers
