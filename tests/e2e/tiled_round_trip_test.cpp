// Every shipped level, opened and saved again by Tiled itself, loads as the same scene: the maps stay
// editable by hand without the game seeing a difference.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/tilemap/tiled_importer.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

bool HaveTiled() {
    return std::system("command -v tiled > /dev/null 2>&1") == 0;
}

std::vector<std::string> ShippedMaps() {
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(GameWorld::ShippedContent() / "Scenes")) {
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path().stem().string());
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

TEST(TiledRoundTrip, EveryShippedMapSavedAgainByTiledLoadsTheSame) {
    if (!HaveTiled()) GTEST_SKIP() << "Tiled is not installed";
    // The shipped content with a folder of its own for the maps, so that Tiled writes beside them and
    // every relative path it writes means what it meant.
    TempDir scenes;
    scenes.Write("Scenes/README", "");
    OverlayContent content({GameWorld::ShippedContent(), scenes.Path()});
    std::vector<std::string> maps = ShippedMaps();
    ASSERT_FALSE(maps.empty());
    for (const std::string& map : maps) {
        std::filesystem::path original = content.Path() / "Scenes" / (map + ".tmj");
        std::filesystem::remove(original);
        std::filesystem::copy_file(GameWorld::ShippedContent() / "Scenes" / (map + ".tmj"), original);
        // Tiled keeps its settings in a folder of the test's own.
        std::string command = "XDG_CONFIG_HOME='" + (scenes.Path() / "config").string() +
                              "' QT_QPA_PLATFORM=offscreen tiled --export-map json '" + original.string() +
                              "' '" + (content.Path() / "Scenes" / (map + ".resaved.tmj")).string() +
                              "' > '" + (scenes.Path() / "tiled.log").string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << map << ": " << scenes.Read("tiled.log");
    }
    GameWorld game(content.Path());
    for (const std::string& map : maps) {
        LogCapture log;
        auto before = engine::ImportTiledMap("Scenes/" + map + ".tmj");
        auto after = engine::ImportTiledMap("Scenes/" + map + ".resaved.tmj");
        ASSERT_TRUE(before && after) << map;
        EXPECT_EQ(*before, *after) << map;
        EXPECT_EQ(log.Count("[warning]") + log.Count("[error]"), 0) << map;
    }
}

}  // namespace
}  // namespace embers::test
