/*
 * Loads Tiled maps and checks what they turn into: objects, tile maps, components and field
 * values, or reported problems when the input is bad. The ArenaScene tests share one map, which
 * the fixture's constructor loads afresh into a new world for each test. The other tests write
 * small maps to temporary content and either load them as a scene or call ImportTiledMap directly.
 * Problems are collected while a ScopedLoadReport is alive and read after its scope has closed.
 * Expected positions are in tiles with y upward, whereas the map files use pixels with y downward.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/tilemap/tiled_importer.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tilemap/tilemap_collider.hpp"
#include "tests/engine/tilemap/arena_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Compares x and y only, so z goes unchecked. The tolerance leaves room for float rounding.
void ExpectNear(Vec3 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The fixture's constructor has already done the load. Its return value and the report are
// separate results, so both are checked.
TEST_F(ArenaScene, TheMapLoadsWithoutProblems) {
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(report.Empty()) << ::testing::PrintToString(report.Problems());
}

// Covers a solid layer, a platform layer with an extra component and a decoration layer. The
// sample points lie in the middle of cells, half a tile from the grid lines, so rounding in
// WorldToCell cannot pick a neighbour.
TEST_F(ArenaScene, TileLayersBecomeTileMapsPlacedSoTheOriginPointIsTheWorldOrigin) {
    auto* ground = Object("Ground");
    auto* map = ground->GetComponent<engine::Tilemap>();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(ground->GetComponent<engine::TilemapCollider>(), nullptr);
    EXPECT_EQ(ground->Layer(), engine::layers::FromName("Tile")) << "the default layer of tile layers";
    ExpectNear(ground->Position(), {-2, -2},
               "the map's bottom-left corner, two tiles left of and below the origin");

    // The tile just below and right of the origin is floor; the wall stands 28 tiles to the right.
    EXPECT_EQ(map->TileAt(map->WorldToCell({0.5f, -0.5f, 0}))->name, "ground");
    EXPECT_EQ(map->TileAt(map->WorldToCell({28.5f, 0.5f, 0}))->name, "wall");
    // The wall covers x 28 to 30 and y 0 to 8, so 7.5 falls in its top row and 8.5 in the first
    // empty row above it.
    EXPECT_EQ(map->TileAt(map->WorldToCell({29.5f, 7.5f, 0}))->name, "wall");
    EXPECT_FALSE(map->HasTile(map->WorldToCell({29.5f, 8.5f, 0})));
    EXPECT_FALSE(map->HasTile(map->WorldToCell({0.5f, 0.5f, 0})));
    // The floor gives 80 tiles and the wall 16, so 96 in all. The wall stands on the floor without
    // overlapping it, so no cell is counted twice.
    EXPECT_EQ(map->TileCount(), 40 * 2 + 2 * 8);
    EXPECT_EQ(map->TileAt(map->WorldToCell({0.5f, -0.5f, 0}))->Sprite(), "Tiles/ground");

    auto* interactive = Object("Interactive");
    auto* wood = interactive->GetComponent<engine::Tilemap>();
    // The platform spans x 8 to 12 and y 3 to 4, which makes this its leftmost cell.
    const engine::TileBase* plank = wood->TileAt(wood->WorldToCell({8.5f, 3.5f, 0}));
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->name, "wood_plateform_0") << "a tile property names the tile";
    ASSERT_NE(interactive->GetComponent<TileProbe>(), nullptr) << "layer property \"components\"";
    EXPECT_EQ(interactive->GetComponent<TileProbe>()->label, "wooden");

    // Collision is checked in two places: the layer's object must have no collider, and the tile
    // itself must say false.
    auto* background = Object("Background");
    EXPECT_EQ(background->GetComponent<engine::TilemapCollider>(), nullptr) << "\"collision\": false";
    auto* decoration = background->GetComponent<engine::Tilemap>();
    EXPECT_FALSE(decoration->TileAt(decoration->WorldToCell({0.5f, 0.5f, 0}))->collision);
    const engine::TileBase* flame = decoration->TileAt(decoration->WorldToCell({4.5f, 0.5f, 0}));
    ASSERT_NE(flame, nullptr);
    ASSERT_NE(flame->AsAnimated(), nullptr) << "a Tiled animation makes an animated tile";
    EXPECT_EQ(flame->AsAnimated()->frames, (std::vector<std::string>{"Tiles/flame_0", "Tiles/flame_1"}));
    // minSpeed is a rate and not a duration: 100 ms a frame is 1 / 0.1 s = 10 frames a second.
    EXPECT_FLOAT_EQ(flame->AsAnimated()->minSpeed, 10) << "two frames of 100 ms";
    EXPECT_LT(decoration->SortingOrder(), map->SortingOrder()) << "layers keep Tiled's drawing order";
}

// Tiled places a rectangle by its corner, while an object's position is its centre. The crate's 1
// x 1 box around (2.5, 1.5) therefore covers x 2 to 3 and y 1 to 2.
TEST_F(ArenaScene, ObjectsGetTheirClassSizeAndPlace) {
    auto* crate = Object("crate");
    ExpectNear(crate->Position(), {2.5f, 1.5f}, "a rectangle's centre");
    auto* box = crate->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << "the class names a component type";
    EXPECT_EQ(box->Size(), (Vec2{1, 1})) << "the rectangle's size";
    EXPECT_TRUE(box->IsTrigger()) << "a bare property sets a field of the class's component";

    // Turning about the corner also moves the centre, so the importer has to rotate the half size
    // before adding it to the corner. Flipping the sign of the angle alone would leave the object
    // in the wrong place.
    auto* turned = Object("turned");
    EXPECT_FLOAT_EQ(turned->Rotation(), -90) << "Tiled turns clockwise, the world counter-clockwise";
    ExpectNear(turned->Position(), {17.5f, 7}, "the centre of a rectangle turned about its corner");
}

// Three sources meet in one object: the instance in the map, the Tiled template it uses and the
// engine template its class names. Each assertion picks a value that shows which source supplied
// it or won.
TEST_F(ArenaScene, TemplatesMergeUnderTheirInstances) {
    auto* barrel = Object("barrel-1");
    // A height of 2 centred on y = 1 puts the barrel's foot at y = 0, on top of the floor.
    ExpectNear(barrel->Position(), {4.5f, 1}, "the template's size and the instance's place");
    EXPECT_EQ(barrel->Tag(), "CollectAble") << "from the Tiled template";
    auto* rb = barrel->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(rb, nullptr) << "from the engine template named by the class";
    EXPECT_FLOAT_EQ(rb->GravityScale(), 2) << "the instance's property wins over the template's";
    EXPECT_TRUE(rb->FixedRotation()) << "the engine template's own value stays";
    ASSERT_NE(barrel->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(barrel->GetComponent<engine::BoxCollider>()->Size(), (Vec2{1, 2}));
    // Counting the boxes catches a second collider added just to hold the size, which the single
    // GetComponent above would not reveal.
    EXPECT_EQ(barrel->GetComponents<engine::BoxCollider>().size(), 1u)
        << "the size went to the template's box";
}

TEST_F(ArenaScene, TypedPropertiesBecomeFieldValues) {
    auto* probeObject = Object("probe");
    auto* probe = probeObject->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // Compared by pointer, so the id in the map must have become a reference to the live object in
    // this world.
    EXPECT_EQ(probe->target.Get(), world.Find("crate")) << "object property: the object with that id";
    EXPECT_EQ(probe->sound, "Audio/ding") << "file property: a resource path";
    // Alpha stands first in Tiled's text but last in Color. The byte 80 in hex is 128, hence 128 /
    // 255.
    EXPECT_EQ(probe->tint, (engine::Color{1, 0, 0, 128 / 255.0f})) << "#AARRGGBB";
    EXPECT_EQ(probe->steps, (std::vector<int>{3, 5}));
    EXPECT_EQ(probe->offset, (Vec2{1, 2})) << "class property";
    // Asserted rather than expected, because the lines below index cues[0], which would be out of
    // bounds in an empty list.
    ASSERT_EQ(probe->cues.size(), 1u);
    EXPECT_EQ(probe->cues[0].who.Get(), world.Find("barrel-1")) << "an object member of a class";
    EXPECT_EQ(probe->cues[0].clip.path, "Audio/ding") << "a file member, relative to the map";
    EXPECT_FLOAT_EQ(probe->cues[0].volume, 0.5f);
    EXPECT_EQ(probeObject->Tag(), "Player");
    EXPECT_EQ(probeObject->Layer(), engine::layers::FromName("Player"));
    auto* box = probeObject->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << "\"Type.field\" adds the component";
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), (Vec2{2, 1}));
}

// Small maps with one fault each.
struct FaultCase {
    // Also becomes the end of the test's name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    const char* map;      // the map's "layers" and "tilesets", spliced into a 4 x 2 map
    const char* message;  // part of the problem reported
    const char* object;   // part of it naming where
};

// The test body below runs once for each FaultCase in the Maps list.
class ImportFaults : public ::testing::TestWithParam<FaultCase> {};

// Imports one broken map and looks for a single problem that carries the file, the message and the
// object together. Matches spread over several problems do not count, while additional problems
// are tolerated. What ImportTiledMap returns is ignored here.
TEST_P(ImportFaults, AreReportedWithFileAndObject) {
    const FaultCase& c = GetParam();
    TempContent content;
    // Several cases use Probe as a class, which must be known for their own fault to be the one
    // reported. This runs again for every case, so registering the same types repeatedly has to
    // work.
    RegisterTilemapTestTypes();
    // This tileset has one image for the whole sheet, the form that the image_tileset case expects
    // to be refused. Maps in Scenes/ reach it through "../Tilesets/".
    content.Write("Tilesets/picture.tsj", R"({"type": "tileset", "name": "picture", "image": "../x.png",
        "tilewidth": 32, "tileheight": 32, "columns": 2})");
    content.Write("Tiles/a.png", "");
    content.Write("Prefabs/Thing.json", R"({"kind": "template", "object": {"name": "Thing"}})");
    // The outer braces are added here, so a case's fragment holds bare members and must not end in
    // a comma.
    content.Write("Scenes/broken.tmj", std::string(R"({"type": "map", "orientation": "orthogonal",
        "width": 4, "height": 2, "tilewidth": 32, "tileheight": 32, "infinite": false, )") +
                                           c.map + "}");
    engine::LoadReport report;
    {
        engine::ScopedLoadReport scope(report);
        engine::ImportTiledMap("Scenes/broken.tmj");
    }
    bool found = false;
    for (const auto& p : report.Problems()) {
        // A fault inside a tileset may be reported under the tileset's own path, so either file is
        // accepted.
        bool namesFile =
            p.find("Scenes/broken.tmj") != std::string::npos || p.find("Tilesets/") != std::string::npos;
        found = found || (namesFile && p.find(c.message) != std::string::npos &&
                          p.find(c.object) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.name << ": " << ::testing::PrintToString(report.Problems());
}

// Wraps objects in a single object layer without tilesets. The arguments must be string literals:
// the compiler joins adjacent ones into one, which FaultCase can point to without owning it.
#define OBJECTS(...) \
    R"("tilesets": [], "layers": [{"type": "objectgroup", "name": "Things", "objects": [)" __VA_ARGS__ "]}]"

// In list_gap only steps[1] is given, so the import must ask for steps[0]. In file_outside_content
// the first ".." leads from Scenes/ to the content root and the next two climb above it. In
// unknown_tile the zeros are empty cells, and with no tilesets declared the 9 cannot belong to
// one.
INSTANTIATE_TEST_SUITE_P(
    Maps, ImportFaults,
    ::testing::Values(
        FaultCase{"unknown_class", OBJECTS(R"({"id": 7, "name": "ghost", "type": "Nope", "x": 0, "y": 0})"),
                  "unknown class \"Nope\"", "'ghost' (id 7)"},
        FaultCase{"unknown_component", OBJECTS(R"({"id": 2, "name": "a", "x": 0, "y": 0, "properties":
                  [{"name": "components", "type": "string", "value": "Probe, Nope"}]})"),
                  "unknown component type \"Nope\"", "'a' (id 2)"},
        FaultCase{"list_gap", OBJECTS(R"({"id": 3, "name": "b", "type": "Probe", "x": 0, "y": 0, "properties":
                  [{"name": "steps[1]", "type": "int", "value": 4}]})"),
                  "steps[0]' is missing", "'b' (id 3)"},
        FaultCase{"bare_field_without_class", OBJECTS(R"({"id": 4, "name": "c", "x": 0, "y": 0, "properties":
                  [{"name": "speed", "type": "float", "value": 4}]})"),
                  "names no field", "'c' (id 4)"},
        FaultCase{"prefab_without_component_class",
                  OBJECTS(R"({"id": 8, "name": "e", "x": 0, "y": 0, "properties":
                  [{"name": "prefab", "type": "string", "value": "Prefabs/Thing"}]})"),
                  "'prefab' needs a component type as the class", "'e' (id 8)"},
        FaultCase{"missing_prefab", OBJECTS(R"({"id": 9, "name": "f", "type": "Probe", "x": 0, "y": 0,
                  "properties": [{"name": "prefab", "type": "string", "value": "Prefabs/None"}]})"),
                  "missing template \"Prefabs/None\"", "'f' (id 9)"},
        FaultCase{"missing_tiled_template",
                  OBJECTS(R"({"id": 5, "template": "../Templates/none.tj", "x": 0, "y": 0})"),
                  "missing Tiled template", "(id 5)"},
        FaultCase{"file_outside_content", OBJECTS(R"({"id": 6, "name": "d", "type": "Probe", "x": 0, "y": 0,
                  "properties": [{"name": "sound", "type": "file", "value": "../../../etc/passwd"}]})"),
                  "outside the content folder", "'d' (id 6)"},
        FaultCase{"missing_tileset",
                  R"("tilesets": [{"firstgid": 1, "source": "../Tilesets/none.tsj"}], "layers": [])",
                  "missing tileset", ""},
        FaultCase{"image_tileset",
                  R"("tilesets": [{"firstgid": 1, "source": "../Tilesets/picture.tsj"}], "layers": [])",
                  "not supported", "tileset 'picture'"},
        FaultCase{"unknown_tile", R"("tilesets": [], "layers": [{"type": "tilelayer", "name": "Floor",
                  "width": 4, "height": 2, "data": [0, 0, 0, 0, 9, 0, 0, 0]}])",
                  "tile id 9 is in no tileset", "layer 'Floor'"},
        FaultCase{"compressed_tiles", R"("tilesets": [], "layers": [{"type": "tilelayer", "name": "Zip",
                  "width": 4, "height": 2, "encoding": "base64", "data": "AAAA"}])",
                  "CSV", "layer 'Zip'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A designer picks a class from the project's list to get its typed fields; the prefab gives the look.
TEST(TiledImport, AComponentClassStartsFromItsPrefab) {
    TempContent content;
    RegisterTilemapTestTypes();
    // The values tell the sources apart: reach is 2 in Probe itself, 3 in this prefab and 4 in the
    // map, while sound is set only here.
    content.Write("Prefabs/Lamp.json", R"({"kind": "template", "object": {"name": "Lamp", "tag": "Lit",
        "components": [{"type": "Probe", "sound": "Audio/hum", "reach": 3}, {"type": "BoxCollider", "isTrigger": true}],
        "children": [{"name": "glow"}]}})");
    // On 32-pixel tiles, 64 x 32 pixels make a 2 x 1 box. The lamp's target is object 2, which
    // comes later in the list, so a reference must also work when it points forward.
    content.Write("Scenes/lamps.tmj", R"({"type": "map", "orientation": "orthogonal", "width": 4, "height": 2,
        "tilewidth": 32, "tileheight": 32, "tilesets": [], "layers": [{"type": "objectgroup", "name": "O",
        "objects": [{"id": 1, "name": "lamp", "type": "Probe", "x": 0, "y": 0, "width": 64, "height": 32,
          "properties": [{"name": "prefab", "type": "string", "value": "Prefabs/Lamp"},
                         {"name": "reach", "type": "float", "value": 4},
                         {"name": "target", "type": "object", "value": 2}]},
          {"id": 2, "name": "other", "point": true, "x": 96, "y": 32}]}]})");
    engine::LoadReport report;
    engine::World world;
    {
        engine::ScopedLoadReport scope(report);
        ASSERT_TRUE(world.Scenes().LoadSceneNow("lamps"));
    }
    EXPECT_TRUE(report.Empty()) << ::testing::PrintToString(report.Problems());
    engine::SceneObject* lamp = world.Find("lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->GetComponents<Probe>().size(), 1u) << "the class's fields go to the prefab's component";
    Probe* probe = lamp->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(probe->reach, 4) << "the map's value";
    EXPECT_EQ(probe->sound, "Audio/hum") << "the prefab's value";
    EXPECT_EQ(probe->target.Get(), world.Find("other"));
    EXPECT_EQ(lamp->Tag(), "Lit");
    // The box comes from the prefab and keeps its isTrigger, while its size is taken from the
    // rectangle in the map.
    ASSERT_NE(lamp->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(lamp->GetComponent<engine::BoxCollider>()->IsTrigger());
    EXPECT_EQ(lamp->GetComponent<engine::BoxCollider>()->Size(), (Vec2{2, 1})) << "the rectangle's size";
    EXPECT_NE(lamp->FindInChildren("glow"), nullptr);
}

TEST(TiledImport, WithoutAnOriginPointTheWorldOriginIsTheMapsBottomLeftCorner) {
    TempContent content;
    RegisterTilemapTestTypes();
    content.Write("Scenes/plain.tmj", R"({"type": "map", "orientation": "orthogonal", "width": 4, "height": 3,
        "tilewidth": 32, "tileheight": 32, "tilesets": [], "layers": [{"type": "objectgroup", "name": "O",
        "offsetx": 32, "objects": [{"id": 1, "name": "spot", "point": true, "x": 32, "y": 64}]}]})");
    // No world is involved: the importer returns the scene as JSON, so positions can be read
    // before any object is built.
    auto scene = engine::ImportTiledMap("Scenes/plain.tmj");
    ASSERT_TRUE(scene);
    const auto& spot = (*scene)["objects"][0];
    // With the layer's offset, x is (32 + 32) / 32 = 2. The map is 3 x 32 = 96 pixels high and
    // Tiled counts from the top, so y is (96 - 64) / 32 = 1.
    EXPECT_EQ(spot["position"], (nlohmann::json{2.0, 1.0})) << "the layer's offset moves its objects";
    EXPECT_EQ(spot["id"], 1);
}

}  // namespace
}  // namespace embers::test
