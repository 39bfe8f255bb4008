#pragma once
// A tile map: a grid of square cells of 1 world unit, with cell (0, 0) spanning the square from the
// object's position to position + (1, 1) (the object's rotation and scale apply), each cell empty or
// holding a tile asset. Tiles are looked up, set and removed by cell at run time; a TilemapCollider on
// the same object follows the solid tiles.
//
// For the renderer: Bounds(), ForEachTile(), Version() (changes whenever any cell changes, so a cached
// picture of the map can be kept until then), and for animated tiles the sprite to show at a time.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/tilemap/tile.hpp"
#include "engine/tilemap/tile_grid.hpp"

namespace engine {

class Tilemap : public Component {
public:
    // --- cells ---
    // The cell containing a world position (z is always 0).
    CellPos WorldToCell(Vec3 world) const;
    // The world position of a cell's centre.
    Vec3 CellToWorld(CellPos cell) const;

    // --- tiles ---
    std::shared_ptr<const TileBase> GetTile(CellPos cell) const;
    // The tile without sharing it, for lookups every frame; nullptr for an empty cell.
    const TileBase* TileAt(CellPos cell) const;
    bool HasTile(CellPos cell) const { return TileAt(cell) != nullptr; }
    // A null tile empties the cell. Cells have z = 0.
    void SetTile(CellPos cell, std::shared_ptr<const TileBase> tile);
    void RemoveTile(CellPos cell) { SetTile(cell, nullptr); }
    void ClearAllTiles();
    int TileCount() const { return grid_.TileCount(); }

    // --- reading, for drawing ---
    // The rectangle of cells that may hold tiles.
    CellBounds Bounds() const { return grid_.Bounds(); }
    // Increases on every change of any cell.
    uint64_t Version() const { return version_; }
    // Increases when a cell turns solid or stops being solid.
    uint64_t CollisionVersion() const { return collisionVersion_; }
    // Every tile, bottom row first, rows left to right: fn(CellPos, const TileBase&).
    template <class Fn>
    void ForEachTile(Fn&& fn) const {
        grid_.ForEach([&](int x, int y, const TileBase& tile) { fn(CellPos{x, y, 0}, tile); });
    }
    bool HasAnimatedTiles() const { return !animationStarts_.empty(); }
    // Every animated tile with the frame to show at a game time: fn(CellPos, const AnimatedTile&, sprite).
    template <class Fn>
    void ForEachAnimatedTile(double gameTime, Fn&& fn) const {
        for (const auto& [cell, start] : animationStarts_) {
            const TileBase* tile = grid_.At(cell.first, cell.second);
            const AnimatedTile* animated = tile ? tile->AsAnimated() : nullptr;
            if (!animated) continue;
            float speed = animated->SpeedFor(cell.first, cell.second);
            fn(CellPos{cell.first, cell.second, 0}, *animated, animated->FrameAt(gameTime - start, speed));
        }
    }
    // The sprite to draw for a cell at a game time (the frame, for an animated tile); empty when the cell
    // is empty.
    const std::string& SpriteAt(CellPos cell, double gameTime) const;

    // Drawing settings: tint (alpha is the layer's opacity), whether the map is drawn at all, and its
    // place among sprites (lower first).
    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    static void Reflect(TypeBuilder<Tilemap>& t);

protected:
    // When the map first becomes active: authored animated tiles start animating from game time 0.
    void Awake() override;
    // Joins the world's TilemapRegistry while active and enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void NoteAnimation(int x, int y, const TileBase* tile);

    TileGrid grid_;
    Color tint_;
    bool visible_ = true;
    int sortingOrder_ = 0;
    uint64_t version_ = 1;
    uint64_t collisionVersion_ = 1;
    // When each animated cell got its tile (game time); the animation runs from then.
    std::map<std::pair<int, int>, double> animationStarts_;
};

}  // namespace engine
