#pragma once
// A bare world for the enemies, with real physics: the level's object pool, a stand-in "Player" (a
// kinematic box that counts the damage it takes and is moved by the test), range markers, and the
// shipped enemy and bullet templates placed in code.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/bullet.hpp"
#include "game/enemies/movable_shoot_enemy.hpp"
#include "game/enemies/range_marker.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/player/damage_able.hpp"
#include "game/tavrin/objects/object_pool.hpp"
#include "tests/support/game_world.hpp"

namespace embers::test {

class EnemyArena : public ::testing::Test {
protected:
    static constexpr float kDt = GameWorld::kFrameTime;

    EnemyArena() {
        world().CreateObject("ObjectPool")->AddComponent<Tavrin::Objects::ObjectPool>();
        MakePlayer();
    }

    // The stand-in player, far away until a test places it.
    void MakePlayer() {
        player = world().CreateObject("Player");
        player->SetTag("Player");
        player->SetLayer(engine::layers::FromName("Player"));
        player->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        player->AddComponent<engine::BoxCollider>()->SetSize({0.56f, 1.3f});
        player->AddComponent<DamageAble>()->OnDamage.AddListener(
            [this](int value) { hits.push_back(value); });
        PlacePlayer({100, 100});
    }

    engine::World& world() { return game.World(); }

    void PlacePlayer(engine::Vec2 at) { player->SetPosition({at.x, at.y, 0}); }

    RangeMarker* Marker(engine::Vec2 at, const std::string& name = "Marker") {
        engine::SceneObject* o = world().CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        return o->AddComponent<RangeMarker>();
    }

    // The patrolling shooter at `at`, patrolling between x0 and x1 and seeing between y0 and y1.
    MovableShootEnemy* Walker(engine::Vec2 at, float x0 = -4, float x1 = 4, float y0 = -2, float y1 = 3) {
        auto* enemy = Place<MovableShootEnemy>("Prefabs/Enemies/PatrolShooter", at);
        enemy->moveRangePoint1 = Marker({x0, y0}, "PatrolMarker");
        enemy->moveRangePoint2 = Marker({x1, y1}, "PatrolMarker");
        return enemy;
    }
    void GiveChaseZone(EnemyBase& enemy, engine::Vec2 low, engine::Vec2 high) {
        enemy.arrestRangePoint1 = Marker(low, "ArrestMarker");
        enemy.arrestRangePoint2 = Marker(high, "ArrestMarker");
    }
    // The fixed shooter at `at`, seeing between y0 and y1.
    UnmovableShootEnemy* Turret(engine::Vec2 at, float y0 = -2, float y1 = 3) {
        auto* enemy = Place<UnmovableShootEnemy>("Prefabs/Enemies/FixedShooter", at);
        enemy->moveRangePoint1 = Marker({at.x - 1, y0}, "PatrolMarker");
        enemy->moveRangePoint2 = Marker({at.x + 1, y1}, "PatrolMarker");
        return enemy;
    }
    template <class T>
    T* Place(const std::string& templatePath, engine::Vec2 at) {
        engine::SceneObject* o = engine::Instantiate(templatePath);
        EXPECT_NE(o, nullptr) << templatePath;
        o->SetPosition({at.x, at.y, 0});
        return o->GetComponent<T>();
    }

    // Live bullets of the level.
    std::vector<Bullet*> Bullets() { return world().FindObjectsOfType<Bullet>(); }

    // Frames for a timer growing by one frame's game time to reach `seconds`, summed in floats as the
    // states sum it.
    static int FramesToReach(float seconds, float dt = kDt) {
        float timer = 0;
        int frames = 0;
        while (timer < seconds) {
            timer += dt;
            ++frames;
        }
        return frames;
    }

    // Runs frames and returns the frames (counted from 1) in which the enemy fired: those in which it
    // left its Attack state.
    std::vector<int> ShotFrames(const EnemyBase& enemy, int frames) {
        std::vector<int> shots;
        engine::Ref<const EnemyBase> live(&enemy);  // it may die meanwhile
        for (int i = 1; i <= frames && live; ++i) {
            bool attacking =
                live->GetStateMachine() && live->GetStateMachine()->CurrentState() == EnemyState::Attack;
            game.Frames(1);
            if (!live || !live->GetStateMachine()) break;
            if (attacking && live->GetStateMachine()->CurrentState() != EnemyState::Attack)
                shots.push_back(i);
        }
        return shots;
    }

    GameWorld game;
    engine::Ref<engine::SceneObject> player;
    std::vector<int> hits;
};

}  // namespace embers::test
