// Shots through a warm pool allocate nothing: handing a bullet out and back (its body leaving and
// rejoining the physics world with it), flying, and the enemies patrolling and turning with their
// animations, add no heap allocation to a frame. Counts through the replaced global operator new.

#include <gtest/gtest.h>

#include "tests/game/enemies/enemy_arena.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace embers::test {
namespace {

using Tavrin::Objects::ObjectPool;

class WarmPoolAllocations : public EnemyArena {
protected:
    // Over twelve frames: 0.1 s, a whole number of physics steps, whose frames allocate alike.
    long CycleAllocations() {
        long before = AllocationCount();
        game.Frames(12);
        return AllocationCount() - before;
    }
    ObjectPool::Template bullet = engine::resources::Load<engine::TemplateAsset>("Prefabs/Enemies/Bullet");
};

TEST_F(WarmPoolAllocations, HandingABulletOutAndBackAllocatesNothingOnceThePoolIsWarm) {
    for (int warm = 0; warm < 2; ++warm) {
        ObjectPool::Destroy(ObjectPool::Instantiate(bullet, engine::Vec3{0, 0, 0}, 15.0f));
        game.Frames(1);
    }
    long before = AllocationCount();
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject* shot =
            ObjectPool::Instantiate(bullet, engine::Vec3{static_cast<float>(i), 2, 0}, 15.0f);
        ObjectPool::Destroy(shot);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
}

TEST_F(WarmPoolAllocations, FramesOfPatrollingEnemiesAndBulletsInFlightAllocateNothing) {
    GiveChaseZone(*Walker({0, -0.5f}), {20, 20}, {21, 21});
    UnmovableShootEnemy* turret = Turret({-10, -0.5f});
    turret->idleTime = 0.3f;
    game.Frames(1200);  // every frame of their animations has been shown (and its sprite loaded) once
    std::vector<engine::SceneObject*> shots;
    for (int i = 0; i < 200; ++i)
        shots.push_back(
            ObjectPool::Instantiate(bullet, engine::Vec3{-30.0f + i % 20, 10.0f + 0.6f * (i / 20), 0}, 0));
    for (engine::SceneObject* shot : shots)
        shot->GetComponent<Bullet>()->lifeTime = 1e6f;
    game.Frames(36);  // every bullet has started and crossed a few physics steps
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CycleAllocations(), 0) << "cycle " << i;
}

}  // namespace
}  // namespace embers::test
