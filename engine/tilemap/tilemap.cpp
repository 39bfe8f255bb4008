/*
 * Keeps a grid of tiles and the state that hangs on it: two version counters, the start times of
 * animated cells and the collider on the same object. SetTile and ClearAllTiles keep these in
 * step, so changes at run time have to go through them. Tiles read through reflection go straight
 * into the grid, and Awake adds their start times.
 */
#include "engine/tilemap/tilemap.hpp"

#include <cassert>
#include <cmath>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/tilemap/tilemap_collider.hpp"
#include "engine/tilemap/tilemap_registry.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {
bool Solid(const TileBase* tile) {
    return tile && tile->collision;
}
}  // namespace

CellPos Tilemap::WorldToCell(Vec3 world) const {
    Vec3 local = Owner().InverseTransformPoint({world.x, world.y, 0});
    // A plain cast would cut towards zero: local x -0.3 lies in cell -1, but the cast alone would
    // give 0.
    return {static_cast<int32_t>(std::floor(local.x)), static_cast<int32_t>(std::floor(local.y)), 0};
}

Vec3 Tilemap::CellToWorld(CellPos cell) const {
    Vec3 world = Owner().TransformPoint({cell.x + 0.5f, cell.y + 0.5f, 0});
    return {world.x, world.y, Owner().Position().z};
}

std::shared_ptr<const TileBase> Tilemap::GetTile(CellPos cell) const {
    if (cell.z != 0) return nullptr;
    return grid_.SharedAt(cell.x, cell.y);
}

const TileBase* Tilemap::TileAt(CellPos cell) const {
    return cell.z == 0 ? grid_.At(cell.x, cell.y) : nullptr;
}

void Tilemap::SetTile(CellPos cell, std::shared_ptr<const TileBase> tile) {
    assert(cell.z == 0 && "tile maps have one layer of cells, z = 0");
    // Read before Set replaces the tile, as the old one may be gone afterwards.
    bool wasSolid = Solid(grid_.At(cell.x, cell.y));
    const TileBase* raw = tile.get();
    if (!grid_.Set(cell.x, cell.y, std::move(tile))) return;
    ++version_;
    NoteAnimation(cell.x, cell.y, raw);
    // Swapping one solid tile for another leaves the collider alone, since the set of solid cells
    // is the same.
    if (wasSolid != Solid(raw)) {
        ++collisionVersion_;
        if (auto* collider = Owner().GetComponent<TilemapCollider>()) collider->TilesChanged();
    }
}

void Tilemap::ClearAllTiles() {
    if (grid_.TileCount() == 0) return;
    grid_.Clear();
    animationStarts_.clear();
    ++version_;
    ++collisionVersion_;
    if (auto* collider = Owner().GetComponent<TilemapCollider>()) collider->TilesChanged();
}

void Tilemap::NoteAnimation(int x, int y, const TileBase* tile) {
    if (tile && tile->AsAnimated()) {
        animationStarts_[{x, y}] = Time::GameTime();
    } else {
        animationStarts_.erase({x, y});
    }
}

void Tilemap::Awake() {
    grid_.ForEach([this](int x, int y, const TileBase& tile) {
        // Start times that SetTile noted before this call are kept.
        if (tile.AsAnimated() && !animationStarts_.contains({x, y})) animationStarts_[{x, y}] = 0.0;
    });
}

void Tilemap::OnEnable() {
    Owner().GetWorld().Service<TilemapRegistry>().Add(this);
}

void Tilemap::OnDisable() {
    Owner().GetWorld().Service<TilemapRegistry>().Remove(this);
}

const std::string& Tilemap::SpriteAt(CellPos cell, double gameTime) const {
    // Static, because the result is a reference and has to outlive the call.
    static const std::string none;
    const TileBase* tile = TileAt(cell);
    if (!tile) return none;
    const AnimatedTile* animated = tile->AsAnimated();
    if (!animated) return tile->Sprite();
    auto it = animationStarts_.find({cell.x, cell.y});
    double start = it == animationStarts_.end() ? 0.0 : it->second;
    // The animation runs on the time since the cell got its tile: set at 12.0 and drawn at 12.5,
    // it shows the frame for 0.5.
    return animated->FrameAt(gameTime - start, animated->SpeedFor(cell.x, cell.y));
}

void Tilemap::SetTint(Color tint) {
    tint_ = tint;
    // A picture cached against Version() is thereby redrawn with the new tint; visibility and
    // sorting order leave the version alone.
    ++version_;
}

void Tilemap::SetVisible(bool visible) {
    visible_ = visible;
}
void Tilemap::SetSortingOrder(int order) {
    sortingOrder_ = order;
}

void Tilemap::Reflect(TypeBuilder<Tilemap>& t) {
    t.Field("tiles", &Tilemap::grid_)
        .Field("tint", &Tilemap::tint_)
        .Field("visible", &Tilemap::visible_)
        .Field("sortingOrder", &Tilemap::sortingOrder_);
}

}  // namespace engine
