/*
 * Traces the borders of solid cells and checks the resulting loops by corner count, signed area
 * and turning at each corner. Shapes are drawn as rows of text, and Picture answers the tracer's
 * question whether a cell is solid. The area check also covers winding direction, because outer
 * borders count as positive and holes as negative. A separate test fixes where the corners lie
 * when the bounds do not start at zero.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/tilemap/tile_grid.hpp"
#include "engine/tilemap/tile_outline.hpp"

namespace embers::test {
namespace {

using engine::Vec2;

// Rows of '#' (solid) and '.', the first row on top; cell (0, 0) is the bottom-left character.
struct Picture {
    std::vector<std::string> rows;
    engine::CellBounds Bounds() const {
        // The upper limits are exclusive, so three rows of three characters give 0, 0, 3, 3. At
        // least one row is required, as front() is read.
        return {0, 0, static_cast<int>(rows.front().size()), static_cast<int>(rows.size())};
    }
    // Flips the vertical axis: with three rows, y = 0 reads rows[2]. There is no range check, so
    // it may be asked only about cells inside Bounds().
    bool Solid(int x, int y) const { return rows[rows.size() - 1 - y][x] == '#'; }
};

// Sums the cross products of neighbouring corners and halves the result; the modulo closes the
// loop. A unit square gives 1 when counter-clockwise and -1 when clockwise.
double SignedArea(const std::vector<Vec2>& loop) {
    double area = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const Vec2& a = loop[i];
        const Vec2& b = loop[(i + 1) % loop.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area / 2;
}

struct OutlineCase {
    const char* name;
    Picture picture;
    std::vector<int> corners;  // per loop, in the order traced
    double solidArea;          // counter-clockwise loops add, clockwise (holes) subtract
};

class Outlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, FollowTheSolidRegionsWithMergedStraightRuns) {
    const OutlineCase& c = GetParam();
    auto loops =
        engine::TraceOutlines(c.picture.Bounds(), [&](int x, int y) { return c.picture.Solid(x, y); });
    std::vector<int> corners;
    double area = 0;
    for (const auto& loop : loops) {
        corners.push_back(static_cast<int>(loop.size()));
        area += SignedArea(loop);
        // Every corner turns: no two consecutive edges run the same way.
        for (size_t i = 0; i < loop.size(); ++i) {
            Vec2 a = loop[i];
            Vec2 b = loop[(i + 1) % loop.size()];
            Vec2 d = loop[(i + 2) % loop.size()];
            Vec2 e1 = b - a;
            Vec2 e2 = d - b;
            // The cross product of two successive edges is zero when they are parallel, which
            // means the middle corner lies on a straight run and is superfluous.
            EXPECT_NE(e1.x * e2.y - e1.y * e2.x, 0) << c.name << ": a straight run was not merged";
        }
    }
    EXPECT_EQ(corners, c.corners) << c.name;
    // For the ring, the outer loop adds 9 and the hole takes away 1, leaving 8; a hole wound the
    // wrong way would give 10.
    EXPECT_DOUBLE_EQ(area, c.solidArea) << c.name << ": loops wind with the solid on their left";
}

// Cells that touch only at a corner must give two loops of four corners, not one of eight. The
// floor with a wall has 6 + 2 solid cells and needs 8 corners.
INSTANTIATE_TEST_SUITE_P(Shapes, Outlines,
                         ::testing::Values(OutlineCase{"single", {{"#"}}, {4}, 1},
                                           OutlineCase{"long_floor", {{"##########"}}, {4}, 10},
                                           OutlineCase{
                                               "floor_with_wall", {{"...#..", "...#..", "######"}}, {8}, 8},
                                           OutlineCase{"ring", {{"###", "#.#", "###"}}, {4, 4}, 8},
                                           OutlineCase{"diagonal_touch", {{".#", "#."}}, {4, 4}, 2},
                                           OutlineCase{"two_islands", {{"#..#"}}, {4, 4}, 2},
                                           OutlineCase{"empty", {{"...", "..."}}, {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Outlines, CornersLieOnTheCellGridOffsetByTheBounds) {
    engine::CellBounds bounds{-3, 5, 0, 6};  // cells x -3..-1, y 5
    // Each cell asked about is solid, so the outline closes only if the tracer treats everything
    // beyond the bounds as empty.
    auto loops = engine::TraceOutlines(bounds, [](int, int) { return true; });
    ASSERT_EQ(loops.size(), 1u);
    std::set<std::pair<float, float>> corners;
    for (Vec2 p : loops[0])
        corners.insert({p.x, p.y});
    // Compared as a set, so the corner at which the loop begins does not matter.
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{-3, 5}, {0, 5}, {0, 6}, {-3, 6}}));
}

}  // namespace
}  // namespace embers::test
