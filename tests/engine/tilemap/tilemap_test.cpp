/*
 * Tests the tile grid on its own, without physics: mapping between world positions and cells,
 * setting and removing tiles, animation frames, and loading tiles and grids from content. The cell
 * tests share a fixture whose map lies at (-2, -2), so mistakes in the offset or in rounding
 * negative positions show up. The loading tests write small content files to a temporary root, or
 * use the shipped content, and read the captured log to see that bad data is reported while
 * loading carries on.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/time/time.hpp"
#include "tests/engine/tilemap/arena_fixture.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

using engine::CellPos;
using engine::Vec3;

// Each call makes a new tile object, so two tiles of the same name are still different tiles to a
// test that compares pointers.
std::shared_ptr<engine::Tile> MakeTile(const std::string& name, bool collision = true) {
    return engine::Tile::Make(name, "Tiles/" + name, collision);
}

class TilemapCells : public ::testing::Test {
protected:
    // The map is moved off the origin before any test uses it; the expected cells below count from
    // (-2, -2).
    TilemapCells() {
        object = world.CreateObject("map");
        object->SetPosition({-2, -2, 0});
        map = object->AddComponent<engine::Tilemap>();
    }
    engine::World world;
    engine::SceneObject* object = nullptr;
    engine::Tilemap* map = nullptr;
};

struct CellCase {
    Vec3 world;
    CellPos cell;
};

TEST_F(TilemapCells, WorldPositionsFallIntoTheCellWhoseSquareHoldsThem) {
    // A cell is the position minus the map's, rounded down: x = 0.5 gives 2.5 and so cell 2, while
    // x = -2.01 gives -0.01 and so cell -1, not 0. The case with z = 5 shows that depth does not
    // change the cell.
    for (const CellCase& c :
         {CellCase{{-2, -2, 0}, {0, 0, 0}}, CellCase{{-1.01f, -1.01f, 0}, {0, 0, 0}},
          CellCase{{-1, -2, 5}, {1, 0, 0}}, CellCase{{-2.01f, -2, 0}, {-1, 0, 0}},
          CellCase{{0.5f, -0.5f, 0}, {2, 1, 0}}, CellCase{{10.25f, 3.75f, 0}, {12, 5, 0}}}) {
        EXPECT_EQ(map->WorldToCell(c.world), c.cell) << c.world.x << ", " << c.world.y;
        Vec3 centre = map->CellToWorld(c.cell);
        EXPECT_EQ(map->WorldToCell(centre), c.cell) << "a cell's centre lies in the cell";
    }
    // Half a cell in from the map's corner: -2 + 0.5 = -1.5.
    EXPECT_EQ(map->CellToWorld({0, 0, 0}), (Vec3{-1.5f, -1.5f, 0}));
    object->SetPosition({0, 0, 0});
    // With the map at the origin, y = -0.5 rounds down to row -1.
    EXPECT_EQ(map->WorldToCell({0.5f, -0.5f, 0}), (CellPos{0, -1, 0})) << "the map follows its object";
}

// Version moves with any change of tiles, CollisionVersion only when the solid outline may have
// changed. Both are compared with values saved just before an edit, so the saved copies must be
// refreshed between edits.
TEST_F(TilemapCells, TilesAreSetReplacedAndRemovedWithTheVersionsTellingWhatChanged) {
    auto ground = MakeTile("ground");
    auto grass = MakeTile("grass", false);
    uint64_t version = map->Version();
    uint64_t solidity = map->CollisionVersion();

    map->SetTile({3, 4, 0}, ground);
    EXPECT_EQ(map->GetTile({3, 4, 0}), ground);
    EXPECT_TRUE(map->HasTile({3, 4, 0}));
    EXPECT_FALSE(map->HasTile({4, 4, 0}));
    EXPECT_GT(map->Version(), version);
    EXPECT_GT(map->CollisionVersion(), solidity);

    version = map->Version();
    solidity = map->CollisionVersion();
    map->SetTile({3, 4, 0}, ground);
    EXPECT_EQ(map->Version(), version) << "setting the same tile changes nothing";

    map->SetTile({-5, 9, 0}, MakeTile("ground"));
    // The upper bounds are exclusive: tiles at x = -5 and 3 and at y = 4 and 9 give maxima of 4
    // and 10.
    EXPECT_EQ(map->Bounds(), (engine::CellBounds{-5, 4, 4, 10})) << "the map grows to hold the tile";
    EXPECT_EQ(map->GetTile({3, 4, 0}), ground) << "growing keeps the tiles";
    solidity = map->CollisionVersion();
    version = map->Version();
    auto other = MakeTile("other");
    map->SetTile({3, 4, 0}, other);
    EXPECT_GT(map->Version(), version);
    EXPECT_EQ(map->CollisionVersion(), solidity) << "solid for solid: the outline is the same";
    // Grass was made without collision, so this swap takes a solid cell away.
    map->SetTile({3, 4, 0}, grass);
    EXPECT_GT(map->CollisionVersion(), solidity);

    map->RemoveTile({3, 4, 0});
    EXPECT_FALSE(map->HasTile({3, 4, 0}));
    // The tile at (-5, 9) is the one left.
    EXPECT_EQ(map->TileCount(), 1);
    map->RemoveTile({100, 100, 0});
    EXPECT_EQ(map->TileCount(), 1) << "removing from an empty cell outside the map is harmless";

    std::vector<std::pair<CellPos, std::string>> seen;
    map->SetTile({0, 4, 0}, ground);
    map->ForEachTile([&](CellPos c, const engine::TileBase& t) { seen.emplace_back(c, t.name); });
    // Tiles come by row, not in the order they were set or by column: (0, 4) was set last and lies
    // further right, yet comes before (-5, 9).
    EXPECT_EQ(seen,
              (std::vector<std::pair<CellPos, std::string>>{{{0, 4, 0}, "ground"}, {{-5, 9, 0}, "ground"}}))
        << "bottom row first";
}

TEST_F(TilemapCells, AnimatedTilesShowTheirFramesFromTheMomentTheyWereSet) {
    auto fire = std::make_shared<engine::AnimatedTile>();
    fire->name = "fire";
    fire->frames = {"f0", "f1", "f2", "f3"};
    // Equal limits leave one possible speed, 10 frames a second, so the frames below can be worked
    // out exactly.
    fire->minSpeed = 10;
    fire->maxSpeed = 10;
    // Lets the game clock run before the tile is set, so that counting frames from the clock's
    // start can be told from counting from the tile's.
    world.Step(0.25f);
    double start = engine::Time::GameTime();
    map->SetTile({1, 1, 0}, fire);
    EXPECT_TRUE(map->HasAnimatedTiles());
    EXPECT_EQ(map->SpriteAt({1, 1, 0}, start), "f0");
    // 0.15 seconds at 10 frames a second is 1.5, so frame 1; 0.45 gives 4.5, and frame 4 of four
    // wraps round to frame 0.
    EXPECT_EQ(map->SpriteAt({1, 1, 0}, start + 0.15), "f1");
    EXPECT_EQ(map->SpriteAt({1, 1, 0}, start + 0.35), "f3");
    EXPECT_EQ(map->SpriteAt({1, 1, 0}, start + 0.45), "f0") << "the animation loops";
    int calls = 0;
    map->ForEachAnimatedTile(start + 0.25,
                             [&](CellPos c, const engine::AnimatedTile& t, const std::string& sprite) {
                                 ++calls;
                                 EXPECT_EQ(c, (CellPos{1, 1, 0}));
                                 EXPECT_EQ(&t, fire.get());
                                 EXPECT_EQ(sprite, "f2");
                             });
    // Without this count the checks inside the callback would pass even if it were never called.
    EXPECT_EQ(calls, 1);
    map->RemoveTile({1, 1, 0});
    EXPECT_FALSE(map->HasAnimatedTiles());
    EXPECT_EQ(map->SpriteAt({1, 1, 0}, start), "");
}

TEST(AnimatedTileSpeed, StaysInItsRangeAndIsTheSameForTheSameCell) {
    engine::AnimatedTile tile;
    tile.minSpeed = 10;
    tile.maxSpeed = 12;
    bool varied = false;
    for (int x = -20; x < 20; ++x) {
        float s = tile.SpeedFor(x, 3);
        EXPECT_GE(s, 10);
        EXPECT_LE(s, 12);
        EXPECT_EQ(s, tile.SpeedFor(x, 3));
        // Compares each cell with the one at x = 0; a single different speed in the row is enough.
        varied = varied || s != tile.SpeedFor(0, 3);
    }
    EXPECT_TRUE(varied) << "cells differ in speed";
}

TEST(TileAssets, TheBurningTileLoadsFromTheShippedContent) {
    // Falls back to a content directory under the working directory when the variable is not set.
    ContentRootGuard content(std::getenv("EMBERS_CONTENT_DIR") ? std::getenv("EMBERS_CONTENT_DIR")
                                                               : "content");
    LogCapture log;
    auto burning = engine::resources::Load<engine::AnimatedTile>("Prefabs/Tiles/Tile/woodplatformonfire");
    ASSERT_NE(burning, nullptr);
    EXPECT_EQ(burning->FrameCount(), 8);
    EXPECT_FLOAT_EQ(burning->minSpeed, 10);
    EXPECT_FLOAT_EQ(burning->maxSpeed, 12);
    EXPECT_TRUE(burning->collision);
    EXPECT_EQ(log.Count("missing"), 0) << ::testing::PrintToString(log.Texts());
    // Compares pointers: loading through the base type must give the same object, not an equal
    // copy.
    EXPECT_EQ(engine::resources::Load<engine::TileBase>("Prefabs/Tiles/Tile/woodplatformonfire"), burning)
        << "one asset whichever way it is loaded";
}

TEST(TileAssets, BadTileDataIsReportedWithFileAndTile) {
    TempContent content;
    // This sprite name has a file, though an empty one; "Tiles/gone" gets none, which is what the
    // missing report is about.
    content.Write("Tiles/ok.png", "");
    content.Write("Prefabs/still.json", R"({"kind": "tile", "name": "still", "sprite": "Tiles/gone"})");
    content.Write("Prefabs/slow.json", R"({"kind": "animatedTile", "name": "slow", "frames": ["Tiles/ok"],
        "minSpeed": 0, "maxSpeed": 2})");
    content.Write("Prefabs/odd.json",
                  R"({"kind": "tile", "name": "odd", "sprite": "Tiles/ok", "colour": 3})");
    LogCapture log;
    EXPECT_NE(engine::resources::Load<engine::Tile>("Prefabs/still"), nullptr) << "kept, drawn as missing";
    EXPECT_EQ(log.Count("Prefabs/still: tile 'still': missing sprite \"Tiles/gone\""), 1)
        << ::testing::PrintToString(log.Texts());
    // A minimum speed of 0 is reported, yet the tile still loads with a speed above 0 put in its
    // place.
    auto slow = engine::resources::Load<engine::AnimatedTile>("Prefabs/slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(log.Count("needs 0 < minSpeed"), 1);
    EXPECT_GT(slow->minSpeed, 0) << "a usable speed instead";
    // The result is not needed; the load is made for the report it leaves in the log.
    engine::resources::Load<engine::Tile>("Prefabs/odd");
    EXPECT_EQ(log.Count("'colour': unknown field"), 1);
    // The file exists but holds a plain tile, so asking for an animated one gives null.
    EXPECT_EQ(engine::resources::Load<engine::AnimatedTile>("Prefabs/odd"), nullptr) << "a still tile";
    EXPECT_EQ(engine::resources::Load<engine::Tile>("Prefabs/none"), nullptr);
    EXPECT_EQ(log.Count("Prefabs/none: no such tile asset"), 1);
}

TEST(TileGridData, CellsAreReadRowByRowFromTheTopAndBadDataIsReported) {
    TempContent content;
    content.Write("Tiles/a.png", "");
    content.Write("Tiles/b.png", "");
    // The scene names its components by type, so the name must be registered before the scene
    // loads.
    engine::TypeRegistry::Instance().Register<engine::Tilemap>("Tilemap");
    // Cells number the palette from 1, and 0 is empty. In "good" the first row, 1 0 2, lands on y
    // = 20 + 2 - 1 = 21 and puts a at x = 10 and b at x = 12; the second row, 0 2 0, puts b at
    // (11, 20).
    content.Write("Scenes/grid.json", R"({"kind": "scene", "objects": [
        {"name": "good", "components": [{"type": "Tilemap", "tiles": {"palette": [
            {"kind": "tile", "name": "a", "sprite": "Tiles/a"}, {"kind": "tile", "name": "b", "sprite": "Tiles/b"}],
            "origin": [10, 20], "width": 3, "height": 2, "cells": [1, 0, 2, 0, 2, 0]}}]},
        {"name": "short", "components": [{"type": "Tilemap", "tiles": {"palette": [], "width": 2, "height": 2,
            "cells": [0]}}]},
        {"name": "ghost", "components": [{"type": "Tilemap", "tiles": {"palette": [
            {"kind": "tile", "name": "g", "sprite": "Tiles/ghost"}], "width": 1, "height": 1, "cells": [1]}}]}]})");
    engine::World world;
    LogCapture log;
    world.Scenes().LoadSceneNow("grid");
    auto* good = world.Find("good")->GetComponent<engine::Tilemap>();
    EXPECT_EQ(good->TileAt({10, 21, 0})->name, "a") << "the first row is the top one";
    EXPECT_EQ(good->TileAt({12, 21, 0})->name, "b");
    EXPECT_EQ(good->TileAt({11, 20, 0})->name, "b");
    EXPECT_EQ(good->TileCount(), 3);
    // A width and height of 2 call for 4 cells, but the list holds one.
    EXPECT_EQ(log.Count("object 'short' Tilemap: field 'tiles': expected 4 cells, got 1"), 1)
        << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count("object 'ghost' Tilemap: field 'tiles': tile 'g': missing sprite \"Tiles/ghost\""),
              1);
}

}  // namespace
}  // namespace embers::test
