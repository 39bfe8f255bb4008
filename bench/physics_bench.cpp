// One physics step of a level-sized tile map (200 x 30 tiles: a floor three tiles thick, ledges, pillars
// and walls: 814 solid tiles) with a player standing on the floor and N trigger bodies that game code
// moves every step, as it moves bullets (on a layer that does not collide with itself). The tile map's
// collider is the merged outline (TilemapCollider) or, for comparison, one box per solid tile. Each iteration
// is one frame of exactly one fixed step.
//
// Counters: tiles (solid tiles), shapes (edges of the map's collider: outline segments, or boxes),
// touching (trigger contacts in the last step, so the work done per contact shows).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_module.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tilemap/tilemap_collider.hpp"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 30;

// The naive collider the merged outline replaces.
class BoxPerTileCollider : public engine::Collider {
public:
    void BuildShapes(std::vector<engine::ColliderShape>& out) const override {
        const auto* map = Owner().GetComponent<engine::Tilemap>();
        map->ForEachTile([&](engine::CellPos c, const engine::TileBase& tile) {
            if (!tile.collision) return;
            engine::ColliderShape box;
            box.kind = engine::ColliderShape::Kind::Box;
            box.center = {c.x + 0.5f, c.y + 0.5f};
            box.size = {1, 1};
            out.push_back(box);
        });
    }
};

// Counts trigger contacts, so a bench cannot pass by reporting none.
class TriggerCounter : public engine::Behaviour {
public:
    long* counter = nullptr;
    void OnTriggerStay(engine::Collider&) override { ++*counter; }
};

bool SolidCell(int x, int y) {
    if (y < 3) return true;                                    // the floor
    if (x < 2 || x >= kWidth - 2) return y < kHeight;          // walls at both ends
    if (x % 25 == 10 && y < 8) return true;                    // pillars
    if (x % 12 < 4 && y == 8 + (x / 12) % 4 * 4) return true;  // ledges at four heights
    return false;
}

struct Level {
    engine::World world;
    engine::SceneObject* map = nullptr;
    engine::SceneObject* player = nullptr;
    std::vector<engine::SceneObject*> movers;
    std::vector<float> direction;
    long touching = 0;
    int tiles = 0;
    int step = 0;

    Level(bool merged, int movers_count) {
        engine::RegisterPhysicsTypes();
        map = world.CreateObject("Ground");
        auto* tilemap = map->AddComponent<engine::Tilemap>();
        auto ground = engine::Tile::Make("ground", "Tiles/ground_fill");
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!SolidCell(x, y)) continue;
                tilemap->SetTile({x, y, 0}, ground);
                ++tiles;
            }
        }
        if (merged) {
            map->AddComponent<engine::TilemapCollider>();
        } else {
            map->AddComponent<BoxPerTileCollider>();
        }

        player = world.CreateObject("Player");
        player->SetPosition({20.5f, 3.5f + 0.015f, 0});
        auto* body = player->AddComponent<engine::Rigidbody2D>();
        body->SetFixedRotation(true);
        player->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1});

        // Spread over the level's air and through its walls and ledges; each one counts its contacts.
        // Bullets do not hit each other (their layer ignores itself), as in the game.
        int bulletLayer = engine::layers::FromName("Trigger");
        world.Service<engine::PhysicsWorld>().SetLayersCollide(bulletLayer, bulletLayer, false);
        for (int i = 0; i < movers_count; ++i) {
            auto* bullet = world.CreateObject("bullet");
            bullet->SetLayer(bulletLayer);
            float x = 3 + static_cast<float>((i * 37) % (kWidth - 6)) + 0.25f * (i % 4);
            float y = 3.5f + static_cast<float>((i * 13) % (kHeight - 5));
            bullet->SetPosition({x, y, 0});
            auto* box = bullet->AddComponent<engine::BoxCollider>();
            box->SetSize({0.25f, 0.25f});
            box->SetIsTrigger(true);
            bullet->AddComponent<TriggerCounter>()->counter = &touching;
            movers.push_back(bullet);
            direction.push_back(i % 2 ? 0.1f : -0.1f);
        }
        world.Step(0);  // start the behaviours
        for (int i = 0; i < 10; ++i)
            Frame();
    }

    void Frame() {
        // Bullets fly 5 units a second and turn every 2 seconds.
        ++step;
        bool turn = step % 100 == 0;
        for (size_t i = 0; i < movers.size(); ++i) {
            if (turn) direction[i] = -direction[i];
            movers[i]->Translate({direction[i], 0, 0});
        }
        touching = 0;
        world.Step(0.02f);
    }
};

void LevelStep(benchmark::State& state, bool merged) {
    Level level(merged, static_cast<int>(state.range(0)));
    for (auto _ : state)
        level.Frame();
    auto& physics = level.world.Service<engine::PhysicsWorld>();
    const engine::Collider* collider = level.map->GetComponent<engine::Collider>();
    state.counters["tiles"] = level.tiles;
    state.counters["shapes"] = physics.EdgeCount(*collider);
    state.counters["touching"] = static_cast<double>(level.touching);
}

void BM_LevelStepMergedOutline(benchmark::State& state) {
    LevelStep(state, true);
}
void BM_LevelStepBoxPerTile(benchmark::State& state) {
    LevelStep(state, false);
}

BENCHMARK(BM_LevelStepMergedOutline)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelStepBoxPerTile)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
