// The shipped bullet through the level's pool, with real physics: its flight, its one hit, what stops
// it, its life time, and a reused bullet starting afresh.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.hpp"
#include "engine/tilemap/tile.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tilemap/tilemap_collider.hpp"
#include "tests/game/enemies/enemy_arena.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

using Tavrin::Objects::ObjectPool;

// Drives one shot at a time from the pooled bullet template and judges it by three things: where
// it is, whether it was handed back to the pool, and what the arena's player listener wrote into
// hits. A test places the player or an obstacle, calls Fire, then steps game frames until Parked
// holds or a frame limit runs out. The player starts at (100, 100), so a test that leaves it there
// expects hits to stay empty. The last test removes the pool and follows the shot through a Ref
// instead.
class BulletTest : public EnemyArena {
protected:
    engine::SceneObject* Fire(engine::Vec2 at, float degrees) {
        engine::SceneObject* shot = ObjectPool::Instantiate(bullet, engine::Vec3{at.x, at.y, 0}, degrees);
        EXPECT_NE(shot, nullptr);
        return shot;
    }
    // Inactive alone would not tell a pooled bullet from one that was merely switched off, so the
    // parent must also be the object named PoolManager. It reads the shot itself, so it suits only
    // bullets that outlive their flight.
    static bool Parked(const engine::SceneObject& shot) {
        return !shot.ActiveSelf() && shot.Parent() && shot.Parent()->Name() == "PoolManager";
    }
    Bullet& Of(engine::SceneObject& shot) { return *shot.GetComponent<Bullet>(); }

    // A wall of tile-map cells at column `x`, from y -3 to 3.
    void TileWall(int x, int thickness = 1) {
        // Thickness grows toward +x, so `x` stays the column that a shot from the left meets
        // first.
        engine::SceneObject* map = world().CreateObject("Walls");
        map->SetLayer(engine::layers::FromName("Tile"));
        auto* tiles = map->AddComponent<engine::Tilemap>();
        auto stone = engine::Tile::Make("stone", "Tiles/stone_wall");
        for (int dx = 0; dx < thickness; ++dx) {
            for (int y = -3; y <= 3; ++y)
                tiles->SetTile({x + dx, y, 0}, stone);
        }
        map->AddComponent<engine::TilemapCollider>();
    }

    ObjectPool::Template bullet = engine::resources::Load<engine::TemplateAsset>("Prefabs/Enemies/Bullet");
};

TEST_F(BulletTest, ItFliesAlongItsOwnPlusXAtItsSpeed) {
    engine::SceneObject* shot = Fire({0, 0}, 30);
    float speed = Of(*shot).speed;
    game.Frames(60);
    // 60 frames of kDt at full speed leave no slack: a bullet that waited one frame before moving
    // would fall a whole step short, unless a step is below the tolerance of 1e-3.
    float distance = speed * 60 * kDt;
    EXPECT_NEAR(shot->Position().x, distance * std::cos(30 * engine::kDegToRad), 1e-3);
    EXPECT_NEAR(shot->Position().y, distance * std::sin(30 * engine::kDegToRad), 1e-3);
    EXPECT_TRUE(hits.empty());
}

TEST_F(BulletTest, ItHurtsThePlayerByItsDamageOnceAlsoWhenItTouchesTwoOfThePlayersColliders) {
    auto* second = player->AddComponent<engine::BoxCollider>();
    // This box spans y 0.1 to 0.7 and the arena's own one -0.65 to 0.65, so a shot at y 0.3 meets
    // both. Both are 0.56 wide around the same x, so their near faces line up and the two contacts
    // come together.
    second->SetSize({0.56f, 0.6f});
    second->SetOffset({0, 0.4f});
    PlacePlayer({3, 0});
    engine::SceneObject* shot = Fire({0, 0.3f}, 0);
    ASSERT_TRUE(game.FramesUntil([&] { return Parked(*shot); }, 120));
    EXPECT_EQ(hits, (std::vector<int>{Of(*shot).damage}));
    // The extra frames would catch a second hit arriving after the bullet was parked.
    game.Frames(30);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(BulletTest, ItVanishesOnAWallOrAZoneAndOnlyWhatCanBeDamagedIsDamaged) {
    struct Case {
        const char* what;
        bool trigger;
        bool damageable;
    };
    for (Case c : {Case{"a solid block", false, false}, Case{"a trigger zone", true, false},
                   Case{"another enemy's damage entry", false, true}}) {
        engine::SceneObject* thing = world().CreateObject("Thing");
        thing->SetPosition({4, 0, 0});
        auto* box = thing->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 2});
        box->SetIsTrigger(c.trigger);
        std::vector<int> taken;
        // Without this component the thing has nothing that takes damage, so `taken` stays empty
        // for the plain block and the zone.
        if (c.damageable)
            thing->AddComponent<DamageAble>()->OnDamage.AddListener([&](int v) { taken.push_back(v); });
        engine::SceneObject* shot = Fire({0, 0}, 0);
        ASSERT_TRUE(game.FramesUntil([&] { return Parked(*shot); }, 120)) << c.what;
        EXPECT_LT(shot->Position().x, 4) << c.what << ": it stops at the near side";
        EXPECT_EQ(taken.size(), c.damageable ? 1u : 0u) << c.what;
        // The next Thing stands on the same spot, so this one has to go first.
        world().Destroy(thing);
        game.Frames(1);
    }
    EXPECT_TRUE(hits.empty());
}

TEST_F(BulletTest, ItNeverSlipsThroughAWallOneTileThickWhereverItStarts) {
    TileWall(5);
    // The ten starts run from 0 to 0.333, so the steps meet the wall at different depths. The
    // limit of 5.5 lies half a unit past the wall's column number.
    for (int i = 0; i < 10; ++i) {
        float start = i * 0.037f;  // different phases against the physics steps
        engine::SceneObject* shot = Fire({start, 0.5f}, 0);
        ASSERT_TRUE(game.FramesUntil([&] { return Parked(*shot); }, 240)) << "start " << start;
        EXPECT_LT(shot->Position().x, 5.5f) << "start " << start;
    }
}

TEST_F(BulletTest, ItEndsInTheFrameItsTimerReachesItsLifeTime) {
    engine::SceneObject* shot = Fire({0, 20}, 90);
    Bullet& b = Of(*shot);
    // Set on the bullet already in flight, so the life time has to be read during the flight and
    // not just at the start.
    b.lifeTime = 0.25f;
    // Counted by adding kDt in floats, because 0.25 / kDt could be one frame off after rounding.
    // One frame earlier the timer must still be below the life time.
    int frames = FramesToReach(b.lifeTime);
    game.Frames(frames - 1);
    EXPECT_TRUE(shot->ActiveSelf());
    EXPECT_LT(b.Timer(), b.lifeTime);
    game.Frames(1);
    EXPECT_TRUE(Parked(*shot));
}

TEST_F(BulletTest, AReusedBulletStartsAfreshAndAParkedOneTouchesNothing) {
    PlacePlayer({2, 0});
    engine::SceneObject* shot = Fire({0, 0}, 0);
    ASSERT_TRUE(game.FramesUntil([&] { return Parked(*shot); }, 120));
    ASSERT_EQ(hits.size(), 1u);
    // Parked where it hit, inside the player: its body is off.
    engine::Vec3 parkedAt = shot->Position();
    game.Frames(30);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(shot->Position(), parkedAt);

    // Out again right inside the player: a contact of its own, not the old one carried over.
    engine::SceneObject* again = Fire(player->Position().XY(), 0);
    // The checks below speak about reuse only if the pool hands out the very same object.
    ASSERT_EQ(again, shot);
    EXPECT_EQ(Of(*again).Timer(), 0);
    // Ten frames are enough because the bullet starts overlapping the player and needs no flight.
    ASSERT_TRUE(game.FramesUntil([&] { return Parked(*again); }, 10));
    EXPECT_EQ(hits.size(), 2u);

    // And out far away it flies its whole life.
    PlacePlayer({100, 100});
    engine::SceneObject* far = Fire({-50, 30}, 0);
    ASSERT_EQ(far, shot);
    game.Frames(FramesToReach(Of(*far).lifeTime) - 1);
    EXPECT_TRUE(far->ActiveSelf());
    // The expected place comes from the bullet's own timer, so distance and life time must both
    // have started from zero again.
    EXPECT_NEAR(far->Position().x, -50 + Of(*far).speed * Of(*far).Timer(), 1e-2);
}

TEST_F(BulletTest, WithoutAPoolABulletIsMadeAndDestroyedPlainly) {
    // The pool has to be gone before Fire, which then falls back to making a plain object.
    world().Destroy(world().Find("ObjectPool"));
    game.Frames(1);
    LogCapture log;
    PlacePlayer({2, 0});
    engine::SceneObject* shot = Fire({0, 0}, 0);
    // The bullet is destroyed at its end, not parked, so the raw pointer must not be read
    // afterwards. The Ref turns empty instead, and that is what the wait looks for.
    engine::Ref<engine::SceneObject> ref(shot);
    ASSERT_TRUE(game.FramesUntil([&] { return !ref; }, 120));
    EXPECT_EQ(hits.size(), 1u);
    // One message covers both the making and the end of the bullet.
    EXPECT_EQ(log.Count("场景里没有对象池"), 1);
}

}  // namespace
}  // namespace embers::test
