#pragma once
// The cells of a tile map: a dense rectangle of cells (growing as tiles are set outside it) holding
// indices into a palette of tile assets. Only layer z = 0 exists.
//
// In level data (the "tiles" field of a Tilemap):
//   {"palette": ["Prefabs/Tiles/Tile/woodplatformonfire",                        // a tile asset path
//                {"kind": "tile", "name": "ground_top", "sprite": "Tiles/ground_top"}],  // or a tile
//    "origin": [x, y], "width": W, "height": H,
//    "cells": [...]}  // W*H palette numbers (1 = the first entry, 0 = empty), row by row from the top
//                     // row (y = origin.y + H - 1) down, each row from x = origin.x rightwards

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/tilemap/tile.hpp"

namespace engine {

// How large a tile map read from data may be: each side, and all its cells (two bytes each).
inline constexpr int kMaxTileMapSide = 16384;
inline constexpr int kMaxTileMapCells = 1 << 22;

// Cells [xMin, xMax) x [yMin, yMax).
struct CellBounds {
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;
    int Width() const { return xMax - xMin; }
    int Height() const { return yMax - yMin; }
    bool Contains(int x, int y) const { return x >= xMin && x < xMax && y >= yMin && y < yMax; }
    constexpr bool operator==(const CellBounds&) const = default;
};

class TileGrid {
public:
    const TileBase* At(int x, int y) const;
    const std::shared_ptr<const TileBase>& SharedAt(int x, int y) const;
    // Returns whether the cell changed. A null tile empties the cell.
    bool Set(int x, int y, std::shared_ptr<const TileBase> tile);
    void Clear();
    CellBounds Bounds() const { return bounds_; }
    int TileCount() const { return tileCount_; }

    // Every non-empty cell, bottom row first, each row left to right: fn(x, y, const TileBase&).
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (int y = bounds_.yMin; y < bounds_.yMax; ++y) {
            for (int x = bounds_.xMin; x < bounds_.xMax; ++x) {
                uint16_t index = cells_[Index(x, y)];
                if (index) fn(x, y, *palette_[index]);
            }
        }
    }

private:
    friend struct FieldCodec<TileGrid>;
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y - bounds_.yMin) * bounds_.Width() + (x - bounds_.xMin);
    }
    uint16_t PaletteIndex(const std::shared_ptr<const TileBase>& tile);
    void Grow(int x, int y);

    CellBounds bounds_;
    std::vector<uint16_t> cells_;
    // Entry 0 stands for the empty cell.
    std::vector<std::shared_ptr<const TileBase>> palette_{nullptr};
    int tileCount_ = 0;
};

template <>
struct FieldCodec<TileGrid> {
    static bool Read(const nlohmann::json& j, TileGrid& out, const FieldContext& ctx);
    static nlohmann::json Write(const TileGrid& grid);
    // Not shown in the level editor: tile layers are painted, not typed in.
    static EditorType Editor();
};

}  // namespace engine
