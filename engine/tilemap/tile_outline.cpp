#include "engine/tilemap/tile_outline.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/tilemap/tile_grid.hpp"

namespace engine {
namespace {

// Directions of boundary edges: +x, +y, -x, -y.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

struct Edge {
    int x;  // start corner
    int y;
    int dir;
    int EndX() const { return x + kDx[dir]; }
    int EndY() const { return y + kDy[dir]; }
};

int64_t Key(int x, int y) {
    return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y);
}

bool TurnsLeft(int from, int to) {
    return kDx[from] * kDy[to] - kDy[from] * kDx[to] > 0;
}

}  // namespace

std::vector<std::vector<Vec2>> TraceOutlines(const CellBounds& bounds,
                                             const std::function<bool(int, int)>& solid) {
    const int w = bounds.Width();
    const int h = bounds.Height();
    std::vector<std::vector<Vec2>> loops;
    if (w <= 0 || h <= 0) return loops;

    // A copy with an empty border, so that neighbour tests need no bounds checks.
    const int stride = w + 2;
    std::vector<uint8_t> grid(static_cast<size_t>(stride) * (h + 2), 0);
    auto at = [&](int cx, int cy) -> uint8_t& {
        return grid[static_cast<size_t>(cy + 1) * stride + (cx + 1)];
    };
    for (int cy = 0; cy < h; ++cy) {
        for (int cx = 0; cx < w; ++cx)
            at(cx, cy) = solid(bounds.xMin + cx, bounds.yMin + cy) ? 1 : 0;
    }

    // Every side of a solid cell that faces a free cell, directed so the solid is on its left.
    std::vector<Edge> edges;
    for (int cy = 0; cy < h; ++cy) {
        for (int cx = 0; cx < w; ++cx) {
            if (!at(cx, cy)) continue;
            int x = bounds.xMin + cx;
            int y = bounds.yMin + cy;
            if (!at(cx, cy - 1)) edges.push_back({x, y, 0});
            if (!at(cx + 1, cy)) edges.push_back({x + 1, y, 1});
            if (!at(cx, cy + 1)) edges.push_back({x + 1, y + 1, 2});
            if (!at(cx - 1, cy)) edges.push_back({x, y + 1, 3});
        }
    }

    // At most two edges leave a corner: two when regions touch there only diagonally.
    std::unordered_map<int64_t, std::array<int, 2>> leaving;
    leaving.reserve(edges.size());
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
        auto [it, inserted] = leaving.try_emplace(Key(edges[i].x, edges[i].y), std::array<int, 2>{i, -1});
        if (!inserted) it->second[1] = i;
    }

    std::vector<uint8_t> used(edges.size(), 0);
    for (int start = 0; start < static_cast<int>(edges.size()); ++start) {
        if (used[start]) continue;
        std::vector<Vec2> loop;
        int e = start;
        do {
            used[e] = 1;
            const std::array<int, 2>& next = leaving.at(Key(edges[e].EndX(), edges[e].EndY()));
            // Turning left at a corner shared diagonally keeps each region's loop its own.
            int chosen = next[0];
            if (next[1] >= 0 && !TurnsLeft(edges[e].dir, edges[chosen].dir)) chosen = next[1];
            // A corner where the direction changes is kept; straight runs become one edge.
            if (edges[chosen].dir != edges[e].dir) {
                loop.push_back({static_cast<float>(edges[e].EndX()), static_cast<float>(edges[e].EndY())});
            }
            e = chosen;
        } while (e != start);
        loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace engine
