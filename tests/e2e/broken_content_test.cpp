// One wrong value in a shipped file (a value of the wrong JSON type, or a number out of range) never
// stops the game: the loader reports one line naming the file and the field, and the rest of the scene
// loads as it would have. Each case changes one value of a copy of the shipped content.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/load_report.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// What still loads after the change.
enum class Keeps {
    Everything,  // every object and every tile
    Objects,     // every object; tiles of the broken part are missing
    Part,        // what the broken part made is missing
};

struct Mutation {
    const char* name;
    const char* scene;    // the scene loaded
    const char* file;     // the content file changed
    const char* pointer;  // JSON pointer to the value replaced; "" replaces the whole document
    const char* value;    // JSON text put in its place
    const char* field;    // what the reported line says about the field
    Keeps keeps = Keeps::Everything;
};

void PrintTo(const Mutation& m, std::ostream* out) {
    *out << m.file << " " << m.pointer << " = " << m.value;
}

// The shipped content with one file changed.
class MutatedContent {
public:
    explicit MutatedContent(const Mutation& m) {
        auto shipped = GameWorld::ShippedContent();
        std::ifstream in(shipped / m.file, std::ios::binary);
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in);
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(m.value);
        if (std::string(m.pointer).empty()) {
            doc = value;
        } else {
            doc[nlohmann::ordered_json::json_pointer(m.pointer)] = value;
        }
        changed_.Write(m.file, doc.dump(1));
        overlay_ =
            std::make_unique<OverlayContent>(std::vector<std::filesystem::path>{shipped, changed_.Path()});
    }
    const std::filesystem::path& Path() const { return overlay_->Path(); }

private:
    TempDir changed_;
    std::unique_ptr<OverlayContent> overlay_;
};

// What a load leaves: the objects by name and the tiles of every tile map.
struct Loaded {
    std::vector<std::string> objects;
    int tiles = 0;
    std::vector<std::string> warnings;  // warnings and errors logged while loading and in two frames
};

Loaded Load(const std::filesystem::path& content, const std::string& scene) {
    Loaded loaded;
    GameWorld game(content);
    LogCapture log;
    engine::LoadReport report;
    {
        engine::ScopedLoadReport scope(report);
        game.World().Scenes().LoadSceneNow(scene);
        game.Frames(2);
    }
    for (const LogLine& line : log.Lines()) {
        if (line.level != engine::LogLevel::Info) loaded.warnings.push_back(line.text);
    }
    std::vector<engine::SceneObject*> open(game.World().Roots().begin(), game.World().Roots().end());
    while (!open.empty()) {
        engine::SceneObject* object = open.back();
        open.pop_back();
        loaded.objects.push_back(object->Name());
        if (auto* map = object->GetComponent<engine::Tilemap>()) loaded.tiles += map->TileCount();
        open.insert(open.end(), object->Children().begin(), object->Children().end());
    }
    std::sort(loaded.objects.begin(), loaded.objects.end());
    return loaded;
}

class BrokenContent : public ::testing::TestWithParam<Mutation> {};

TEST_P(BrokenContent, IsOneLineNamingTheFileAndFieldAndTheRestLoads) {
    const Mutation& m = GetParam();
    Loaded shipped = Load(GameWorld::ShippedContent(), m.scene);
    MutatedContent content(m);
    Loaded broken = Load(content.Path(), m.scene);

    int naming = 0;
    for (const std::string& line : broken.warnings) {
        bool namesFile =
            line.find(m.file) != std::string::npos ||
            line.find(std::filesystem::path(m.file).replace_extension().string()) != std::string::npos;
        if (namesFile && line.find(m.field) != std::string::npos) ++naming;
    }
    EXPECT_EQ(naming, 1) << ::testing::PrintToString(broken.warnings);
    if (m.keeps != Keeps::Part) {
        EXPECT_EQ(broken.objects.size(), shipped.objects.size())
            << "every object still loads: " << ::testing::PrintToString(broken.objects);
    }
    if (m.keeps == Keeps::Everything) {
        EXPECT_EQ(broken.tiles, shipped.tiles) << "every tile still loads";
    }
    std::string player = m.scene == std::string("Start") ? "GameRoot" : "Player";
    EXPECT_NE(std::find(broken.objects.begin(), broken.objects.end(), player), broken.objects.end());
}

constexpr const char* kMap = "Scenes/Level1.tmj";
constexpr const char* kTileset = "Tilesets/tiles.tsj";
constexpr const char* kTorchTemplate = "Templates/torch.tj";
constexpr const char* kController = "Animations/Player.controller.json";
constexpr const char* kStart = "Scenes/Start.json";
constexpr const char* kTorch = "Prefabs/Torch.json";

INSTANTIATE_TEST_SUITE_P(
    ShippedFiles, BrokenContent,
    ::testing::Values(
        // The faults first seen, as they were found.
        Mutation{"layer_visible_zero", "Level1", kMap, "/layers/0/visible", "0", "'visible'"},
        Mutation{"object_point_zero", "Level1", kMap, "/layers/3/objects/0/point", "0", "'point'"},
        Mutation{"map_width_text", "Level1", kMap, "/width", R"("173")", "'width'"},
        Mutation{"tileset_file_holds_a_number", "Level1", kTileset, "", "5", "tileset", Keeps::Objects},
        Mutation{"controller_parameters_of_numbers", "Level1", kController, "/parameters", "[1]",
                 "'parameters[0]'"},
        // Wrong types elsewhere in the map.
        Mutation{"layer_name_number", "Level1", kMap, "/layers/1/name", "7", "'name'"},
        Mutation{"layer_offset_text", "Level1", kMap, "/layers/3/offsetx", R"("left")", "'offsetx'"},
        Mutation{"layer_opacity_list", "Level1", kMap, "/layers/0/opacity", "[1]", "'opacity'"},
        Mutation{"layer_type_number", "Level1", kMap, "/layers/0/type", "3", "'type'", Keeps::Part},
        Mutation{"object_x_text", "Level1", kMap, "/layers/3/objects/20/x", R"("far")", "'x'"},
        Mutation{"object_name_object", "Level1", kMap, "/layers/3/objects/1/name", "{}", "'name'"},
        Mutation{"property_type_number", "Level1", kMap, "/layers/0/properties/0/type", "1", "'type'"},
        Mutation{"map_infinite_text", "Level1", kMap, "/infinite", R"("no")", "'infinite'"},
        Mutation{"tile_gid_text", "Level1", kMap, "/layers/1/data/0", R"("1")", "'data'", Keeps::Objects},
        // Numbers out of range in the map.
        Mutation{"object_x_huge", "Level1", kMap, "/layers/3/objects/20/x", "1e300", "'x'"},
        Mutation{"object_rotation_huge", "Level1", kMap, "/layers/3/objects/21/rotation", "1e300",
                 "'rotation'"},
        Mutation{"object_width_huge", "Level1", kMap, "/layers/3/objects/22/width", "1e300", "'width'"},
        Mutation{"layer_offset_huge", "Level1", kMap, "/layers/3/offsety", "-1e300", "'offsety'"},
        Mutation{"map_width_huge", "Level1", kMap, "/width", "1e300", "'width'"},
        Mutation{"map_tile_size_huge", "Level1", kMap, "/tilewidth", "1e300", "'tilewidth'"},
        Mutation{"layer_cells_overflow", "Level1", kMap, "/layers/2/height", "2147483647", "'height'"},
        Mutation{"layer_sorting_order_huge", "Level1", kMap, "/layers/1/properties",
                 R"([{"name": "sortingOrder", "type": "int", "value": 1e300}])", "'sortingOrder'"},
        Mutation{"tile_gid_huge", "Level1", kMap, "/layers/1/data/0", "99999999999", "'data'",
                 Keeps::Objects},
        // The tileset.
        Mutation{"tileset_name_number", "Level1", kTileset, "/name", "1", "'name'"},
        Mutation{"tileset_tile_id_text", "Level1", kTileset, "/tiles/0/id", R"("zero")", "'tiles[0].id'",
                 Keeps::Objects},
        Mutation{"tileset_image_number", "Level1", kTileset, "/tiles/1/image", "1", "'image'",
                 Keeps::Objects},
        Mutation{"tileset_animation_frame_number", "Level1", kTileset, "/tiles/14/animation", "[3]",
                 "animation"},
        Mutation{"tileset_animation_duration_huge", "Level1", kTileset, "/tiles/14/animation",
                 R"([{"tileid": 13, "duration": 1e300}, {"tileid": 14, "duration": 100}])",
                 "'animation[0].duration'"},
        // A Tiled template.
        Mutation{"template_width_text", "Level1", kTorchTemplate, "/object/width", R"("wide")", "'width'"},
        Mutation{"template_rotation_huge", "Level1", kTorchTemplate, "/object/rotation", "1e300",
                 "'rotation'"},
        Mutation{"template_file_holds_a_list", "Level1", kTorchTemplate, "", "[]", "template", Keeps::Part},
        // The player's animation controller.
        Mutation{"controller_frame_rate_text", "Level1", kController, "/states/0/frameRate", R"("fast")",
                 "frameRate"},
        Mutation{"controller_frame_count_huge", "Level1", kController, "/states/0/frames/count", "1000000000",
                 "'count'"},
        Mutation{"controller_default_huge", "Level1", kController, "/parameters/4/default", "1e300",
                 "default"},
        Mutation{"controller_first_frame_text", "Level1", kController, "/states/0/frames/first", R"("one")",
                 "'first'"},
        // An engine template and a scene.
        Mutation{"engine_template_position_huge", "Level1", kTorch, "/object/position", "[1e300, 0]",
                 "'position'"},
        Mutation{"scene_field_huge", "Start", kStart, "/objects/2/components/0/sounds/0/volume", "1e300",
                 "'sounds[0].volume'"},
        Mutation{"scene_field_wrong_type", "Start", kStart, "/objects/0/components/0/backgroundColor", "5",
                 "'backgroundColor'"},
        Mutation{"scene_rotation_huge", "Start", kStart, "/objects/0/rotation", "1e300", "'rotation'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The level check names the fault and fails, so a designer sees it before the game does.
TEST(BrokenContentCheck, TheLevelCheckReportsTheFaultAndExitsWithOne) {
    const Mutation cases[] = {
        {"", "Level1", kMap, "/layers/0/visible", "0", "'visible'"},
        {"", "Level1", kMap, "/layers/3/objects/0/point", "0", "'point'"},
        {"", "Level1", kMap, "/width", R"("173")", "'width'"},
        {"", "Level1", kTileset, "", "5", "tileset"},
        {"", "Level1", kController, "/parameters", "[1]", "'parameters[0]'"},
        {"", "Level1", kMap, "/layers/3/objects/1/x", "1e300", "'x'"},
    };
    for (const Mutation& m : cases) {
        MutatedContent content(m);
        EmbersProcess game;
        EmbersRun run = game.RunArgs({"--check-scene", m.scene, "--content", content.Path().string()});
        EXPECT_EQ(run.exitCode, 1) << m.file << " " << m.pointer;
        EXPECT_GE(run.Count(m.field), 1) << m.file << " " << m.pointer;
        EXPECT_EQ(run.Count("terminate called"), 0);
        EXPECT_EQ(run.Count("check-scene: Level1:"), 1);
    }
}

}  // namespace
}  // namespace embers::test
