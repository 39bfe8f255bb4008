// Tile maps in the world pass: cells at their places, cached pictures that follow changes, animated
// tiles that run with game time, and their place among sprites.

#include "engine/tilemap/tile.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace embers::test {
namespace {

using engine::CellPos;
using engine::Vec2;

std::shared_ptr<engine::Tile> MakeTile(const std::string& sprite) {
    return engine::Tile::Make(sprite, sprite);
}

class TilemapDrawing : public RenderFixture {
protected:
    void SetUp() override {
        WriteSolid("Tiles/red", kRed);
        WriteSolid("Tiles/blue", kBlue);
        WriteSolid("Tiles/green", kGreen);
        AddCamera({0, 0});
        map = world.CreateObject("Ground")->AddComponent<engine::Tilemap>();
    }
    // The colour at the centre of a cell of a map at the origin.
    uint32_t Cell(const engine::PixelImage& frame, int x, int y) {
        // Cells are one world unit wide and start at their lower left corner, so half a unit leads
        // to the middle: cell (3, -2) is read at (3.5, -1.5).
        return AtWorld(frame, {x + 0.5f, y + 0.5f});
    }

    engine::Tilemap* map = nullptr;
};

// The view spans 20 by 11.25 units around the origin, so a cell used here must lie within about 10
// units sideways and 5 up or down to be seen. Cell (-9, 4), with its centre at (-8.5, 4.5), still
// fits.
TEST_F(TilemapDrawing, TilesShowInTheirCellsAndChangesShowOnTheNextFrame) {
    map->SetTile({0, 0, 0}, MakeTile("Tiles/red"));
    map->SetTile({3, -2, 0}, MakeTile("Tiles/blue"));
    // Cells in different cached pictures (16 x 16 cells each).
    map->SetTile({-9, 4, 0}, MakeTile("Tiles/green"));
    engine::PixelImage first = Capture();
    EXPECT_EQ(Cell(first, 0, 0), kRed);
    EXPECT_EQ(Cell(first, 3, -2), kBlue);
    EXPECT_EQ(Cell(first, -9, 4), kGreen);
    EXPECT_EQ(Cell(first, 1, 0), kBlack);

    // These edits come after a capture has already drawn the cells, so a stale cached picture
    // would still show red and blue. The green tile is left alone and must survive the redraw.
    map->SetTile({0, 0, 0}, MakeTile("Tiles/blue"));
    map->RemoveTile({3, -2, 0});
    engine::PixelImage second = Capture();
    EXPECT_EQ(Cell(second, 0, 0), kBlue);
    EXPECT_EQ(Cell(second, 3, -2), kBlack);
    EXPECT_EQ(Cell(second, -9, 4), kGreen);
}

TEST_F(TilemapDrawing, TheMapFollowsItsObjectAndTint) {
    map->SetTile({0, 0, 0}, MakeTile("Tiles/red"));
    // The centre of cell (0, 0) moves from (0.5, 0.5) to (-3.5, 1.5). Half-transparent red over
    // black gives about 128, and the old place must be empty.
    map->Owner().SetPosition({-4, 1, 0});
    map->SetTint({1, 1, 1, 0.5f});
    engine::PixelImage frame = Capture();
    EXPECT_NEAR(Red(AtWorld(frame, {-3.5f, 1.5f})), 128, 2);
    EXPECT_EQ(AtWorld(frame, {0.5f, 0.5f}), kBlack);
    map->SetVisible(false);
    EXPECT_EQ(AtWorld(Capture(), {-3.5f, 1.5f}), kBlack);
}

TEST_F(TilemapDrawing, AnimatedTilesStepThroughTheirFramesWithGameTime) {
    auto fire = std::make_shared<engine::AnimatedTile>();
    fire->name = "fire";
    fire->frames = {"Tiles/red", "Tiles/green", "Tiles/blue"};
    // Equal limits leave no spread in the speed. At 2 frames per second each 0.5 second step
    // advances one frame, so the fourth capture, at 1.5 seconds, is back at the first.
    fire->minSpeed = fire->maxSpeed = 2;  // frames per second
    map->SetTile({1, 1, 0}, fire);
    map->SetTile({0, 0, 0}, MakeTile("Tiles/red"));
    std::vector<uint32_t> seen;
    for (int i = 0; i < 4; ++i) {
        // Captured before the step, so the first sample shows the animation at time zero.
        seen.push_back(Cell(Capture(), 1, 1));
        world.Step(0.5f);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{kRed, kGreen, kBlue, kRed}));
}

TEST_F(TilemapDrawing, SortingOrderPlacesTheMapAmongSprites) {
    map->SetTile({0, 0, 0}, MakeTile("Tiles/red"));
    WriteSolid("Sprites/blue", kBlue);
    // The sprite is one unit wide and centred on cell (0, 0), so it covers that cell exactly and
    // the cell's colour tells which of the two is on top.
    engine::SpriteRenderer* sprite = AddSprite("Sprites/blue", {0.5f, 0.5f}, 0);
    map->SetSortingOrder(1);
    EXPECT_EQ(Cell(Capture(), 0, 0), kRed);
    map->SetSortingOrder(-1);
    EXPECT_EQ(Cell(Capture(), 0, 0), kBlue);
    // Only the relative order matters: the map at -1 covers the sprite at -2, though both are
    // negative.
    sprite->sortingOrder = -2;
    EXPECT_EQ(Cell(Capture(), 0, 0), kRed);
}

}  // namespace
}  // namespace embers::test
