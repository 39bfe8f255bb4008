// The Tiled templates a designer places: each gives exactly its prefab, with the collider and every tuning
// field as the prefab has them, and sits where Tiled draws its picture.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_manager.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/enemies/range_marker.hpp"
#include "game/tavrin/objects/object_pool.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// Each template placed once, untouched, its picture's bottom-left corner at (x, 320) in pixels.
constexpr const char* kMap = R"({"type": "map", "version": "1.8", "orientation": "orthogonal", "width": 40,
  "height": 10, "tilewidth": 32, "tileheight": 32, "infinite": false, "renderorder": "right-down",
  "tilesets": [{"firstgid": 1, "source": "../Tilesets/enemies.tsj"}],
  "layers": [{"id": 1, "name": "Objects", "type": "objectgroup", "objects": [
    {"id": 1, "name": "Walker", "template": "../Templates/patrol_shooter.tj", "x": 64, "y": 320},
    {"id": 2, "name": "Turret", "template": "../Templates/fixed_shooter.tj", "x": 192, "y": 320},
    {"id": 3, "name": "Bullet", "template": "../Templates/bullet.tj", "x": 320, "y": 320},
    {"id": 4, "name": "Mark", "template": "../Templates/patrol_marker.tj", "x": 448, "y": 320},
    {"id": 5, "name": "Corner", "template": "../Templates/arrest_marker.tj", "x": 576, "y": 320},
    {"id": 6, "name": "Pool", "template": "../Templates/object_pool.tj", "x": 704, "y": 320}]}]})";

class TiledTemplates : public ::testing::Test {
protected:
    TiledTemplates() {
        map.Write("Scenes/TemplateProbe.tmj", kMap);
        content = std::make_unique<OverlayContent>(
            std::vector<std::filesystem::path>{GameWorld::ShippedContent(), map.Path()});
        game = std::make_unique<GameWorld>(content->Path());
    }
    TempDir map;
    std::unique_ptr<OverlayContent> content;
    std::unique_ptr<GameWorld> game;
};

TEST_F(TiledTemplates, EachPlacedTemplateIsItsPrefabWhereTiledDrawsIt) {
    ASSERT_TRUE(game->World().Scenes().LoadSceneNow("TemplateProbe"));
    struct Case {
        const char* object;
        const char* prefab;
        float left;    // the picture's left edge in the map, pixels
        float pixels;  // the picture's size
    };
    for (Case c : {Case{"Walker", "Prefabs/Enemies/PatrolShooter", 64, 32},
                   Case{"Turret", "Prefabs/Enemies/FixedShooter", 192, 32},
                   Case{"Bullet", "Prefabs/Enemies/Bullet", 320, 16}}) {
        SCOPED_TRACE(c.object);
        engine::SceneObject* placed = game->World().Find(c.object);
        ASSERT_NE(placed, nullptr);
        engine::SceneObject* prefab = engine::Instantiate(c.prefab);
        ASSERT_NE(prefab, nullptr);
        ASSERT_EQ(placed->Components().size(), prefab->Components().size());
        for (size_t i = 0; i < prefab->Components().size(); ++i) {
            const engine::TypeInfo* type = prefab->Components()[i]->Type();
            ASSERT_NE(type, nullptr);
            ASSERT_EQ(placed->Components()[i]->Type(), type);
            for (const engine::FieldInfo& field : type->fields) {
                EXPECT_EQ(field.write(placed->Components()[i].get()),
                          field.write(prefab->Components()[i].get()))
                    << type->name << "." << field.name;
            }
        }
        // The picture hangs from its bottom-left corner on the map's bottom edge (the world's y 0); the
        // game centres the sprite on the object.
        EXPECT_FLOAT_EQ(placed->Position().x, (c.left + c.pixels / 2) / 32);
        EXPECT_FLOAT_EQ(placed->Position().y, c.pixels / 2 / 32);
    }
    for (const char* marker : {"Mark", "Corner"}) {
        engine::SceneObject* placed = game->World().Find(marker);
        ASSERT_NE(placed, nullptr) << marker;
        EXPECT_NE(placed->GetComponent<RangeMarker>(), nullptr) << marker;
    }
    EXPECT_NE(game->World().FindObjectOfType<Tavrin::Objects::ObjectPool>(), nullptr);
}

}  // namespace
}  // namespace embers::test
