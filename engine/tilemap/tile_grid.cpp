/*
 * Stores a map as a rectangle of 16-bit palette numbers and reads it from level data. Set is the
 * way in: it grows the rectangle when needed, finds or adds the tile's palette entry, and keeps
 * the tile count in step with the non-empty cells. Palette entry 0 stays null, so number 0, a cell
 * outside the rectangle and an empty cell look the same to a reader. The codec's Read builds a
 * separate grid through Set and moves it into place at the end, so a failed read leaves the target
 * as it was.
 */
#include "engine/tilemap/tile_grid.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include "engine/scene/field_codec.hpp"

namespace engine {

const TileBase* TileGrid::At(int x, int y) const {
    if (!bounds_.Contains(x, y)) return nullptr;
    return palette_[cells_[Index(x, y)]].get();
}

// The reference points into the palette, and a Set that adds a new tile may reallocate it. Copy
// the pointer to keep it across such a call.
const std::shared_ptr<const TileBase>& TileGrid::SharedAt(int x, int y) const {
    if (!bounds_.Contains(x, y)) return palette_[0];
    return palette_[cells_[Index(x, y)]];
}

// Tiles are matched by pointer, not by content: two equal tiles made separately take two entries.
// Entries are not dropped when their last cell is emptied, so the numbers held in cells stay
// valid.
uint16_t TileGrid::PaletteIndex(const std::shared_ptr<const TileBase>& tile) {
    for (size_t i = 1; i < palette_.size(); ++i) {
        if (palette_[i] == tile) return static_cast<uint16_t>(i);
    }
    assert(palette_.size() < std::numeric_limits<uint16_t>::max() && "too many different tiles in one map");
    palette_.push_back(tile);
    return static_cast<uint16_t>(palette_.size() - 1);
}

void TileGrid::Grow(int x, int y) {
    CellBounds grown = bounds_;
    // An empty grid starts at the new cell itself; merging with the default bounds would stretch
    // it to (0, 0).
    if (bounds_.Width() == 0 || bounds_.Height() == 0) {
        grown = {x, y, x + 1, y + 1};
    } else {
        grown.xMin = std::min(grown.xMin, x);
        grown.yMin = std::min(grown.yMin, y);
        grown.xMax = std::max(grown.xMax, x + 1);
        grown.yMax = std::max(grown.yMax, y + 1);
    }
    // The width sets the row stride, so cells must be moved one by one. Growing [0, 2) x [0, 1) to
    // take in (3, -1) gives [0, 4) x [-1, 1), and cell (1, 0) moves from index 1 to 1 * 4 + 1 = 5.
    std::vector<uint16_t> cells(static_cast<size_t>(grown.Width()) * grown.Height(), 0);
    for (int cy = bounds_.yMin; cy < bounds_.yMax; ++cy) {
        for (int cx = bounds_.xMin; cx < bounds_.xMax; ++cx) {
            cells[static_cast<size_t>(cy - grown.yMin) * grown.Width() + (cx - grown.xMin)] =
                cells_[Index(cx, cy)];
        }
    }
    // Index reads bounds_, so the old bounds must stay until the copy above is done.
    bounds_ = grown;
    cells_ = std::move(cells);
}

bool TileGrid::Set(int x, int y, std::shared_ptr<const TileBase> tile) {
    if (!tile) {
        // Emptying a cell outside the rectangle changes nothing and must not grow it.
        if (!bounds_.Contains(x, y)) return false;
        uint16_t& cell = cells_[Index(x, y)];
        if (cell == 0) return false;
        cell = 0;
        --tileCount_;
        return true;
    }
    if (!bounds_.Contains(x, y)) Grow(x, y);
    uint16_t index = PaletteIndex(tile);
    uint16_t& cell = cells_[Index(x, y)];
    if (cell == index) return false;
    // Replacing one tile by another leaves the count alone.
    if (cell == 0) ++tileCount_;
    cell = index;
    return true;
}

// Bounds and palette are kept, so the grid goes on holding its tiles and can be refilled without
// growing again.
void TileGrid::Clear() {
    std::fill(cells_.begin(), cells_.end(), 0);
    tileCount_ = 0;
}

bool FieldCodec<TileGrid>::Read(const nlohmann::json& j, TileGrid& out, const FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.Problem("expected tiles {\"palette\", \"origin\", \"width\", \"height\", \"cells\"}");
        return false;
    }
    // The null in front makes the first listed tile number 1, as the cells count them.
    std::vector<std::shared_ptr<const TileBase>> palette{nullptr};
    if (auto it = j.find("palette"); it != j.end() && it->is_array()) {
        for (const auto& entry : *it) {
            std::shared_ptr<const TileBase> tile;
            if (entry.is_string()) {
                tile = resources::Load<TileBase>(entry.get<std::string>());
                if (!tile) ctx.Problem("missing tile asset \"" + entry.get<std::string>() + "\"");
            } else {
                tile = tiles::FromJson(entry, ctx);
            }
            palette.push_back(tile);  // a missing tile leaves its cells empty
        }
    } else if (j.contains("palette")) {
        ctx.Problem("\"palette\" must be a list of tiles");
        return false;
    }
    Vec2 origin;
    int width = 0;
    int height = 0;
    FieldContext sub = ctx;
    // An absent key counts as success and leaves the default value, so a map may omit the origin.
    auto readKey = [&](const char* key, auto& value) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        sub.field = ctx.field + "." + key;
        return FieldCodec<std::decay_t<decltype(value)>>::Read(*it, value, sub);
    };
    if (!readKey("origin", origin) || !readKey("width", width) || !readKey("height", height)) return false;
    // Checked before the cells are read. A map of 16384 by 256 is exactly at the cell limit; one
    // more row is refused.
    if (width < 0 || height < 0 || width > kMaxTileMapSide || height > kMaxTileMapSide ||
        static_cast<int64_t>(width) * height > kMaxTileMapCells) {
        ctx.Problem("width and height must lie from 0 to " + std::to_string(kMaxTileMapSide) +
                    " and hold at most " + std::to_string(kMaxTileMapCells) + " cells");
        return false;
    }
    std::vector<int> cells;
    if (!readKey("cells", cells)) return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (cells.size() != count) {
        ctx.Problem("expected " + std::to_string(count) + " cells, got " + std::to_string(cells.size()));
        return false;
    }
    TileGrid grid;
    // Within limits::kMagnitude (the float codec's bound), so the cells' coordinates fit an int.
    int x0 = static_cast<int>(origin.x);
    int y0 = static_cast<int>(origin.y);
    bool badIndex = false;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            int index = cells[static_cast<size_t>(row) * width + col];
            if (index == 0) continue;
            if (index < 0 || index >= static_cast<int>(palette.size())) {
                badIndex = true;
                continue;
            }
            // Rows come from the top while y grows upwards: with y0 = 0 and height 3, row 0 lands
            // at y = 2 and row 2 at y = 0. Only filled cells reach Set, so the bounds fit the
            // tiles rather than the stated width and height.
            if (palette[index]) grid.Set(x0 + col, y0 + height - 1 - row, palette[index]);
        }
    }
    if (badIndex) ctx.Problem("some cells name no palette entry; they are left empty");
    out = std::move(grid);
    return true;
}

nlohmann::json FieldCodec<TileGrid>::Write(const TileGrid& grid) {
    // Only tile assets loaded by path could be named again, so the cells are not written back; an empty
    // map is what a fresh Tilemap holds.
    CellBounds b = grid.Bounds();
    // Zero width and height agree with the empty cell list, so Read accepts this form.
    return {{"palette", nlohmann::json::array()},
            {"origin", {b.xMin, b.yMin}},
            {"width", 0},
            {"height", 0},
            {"cells", nlohmann::json::array()}};
}

EditorType FieldCodec<TileGrid>::Editor() {
    return {""};
}
}  // namespace engine
