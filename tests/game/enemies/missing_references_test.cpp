// Level data without what an enemy needs: each missing reference is reported once, naming the enemy,
// and the enemy carries on without it.

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/enemies/enemy_arena.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

// Checks how enemies behave when a player, marker, template or sprite is absent from the start or
// disappears later. The large test runs a table of cases in one arena: each builds an enemy,
// removes something, plays the frames and returns the enemy, and the loop then counts the warning,
// checks the enemy and resets the arena for the next case. The two smaller tests cover a marker
// lost in the middle of a walk and one that two enemies share.
class MissingReferencesTest : public EnemyArena {
protected:
    // Needs an enemy whose state machine exists, so code that may run before the first frame tests
    // GetStateMachine first.
    static EnemyState State(const EnemyBase& enemy) { return enemy.GetStateMachine()->CurrentState(); }
};

TEST_F(MissingReferencesTest, EachMissingReferenceWarnsOnceNamingTheEnemyAndTheEnemyCarriesOn) {
    struct Case {
        const char* what;
        // Makes the enemy, takes something away (before or after its start) and runs the frames.
        std::function<EnemyBase*()> play;
        // The text includes the enemy's name, so a message naming another enemy would not be
        // counted.
        const char* warning;
        bool staysPut;  // in Idle where it started, never seeing the player in front of it
    };
    auto walker = [this] {
        MovableShootEnemy* w = Walker({0, -0.5f});
        w->Owner().SetName("Walker");
        GiveChaseZone(*w, {-10, -2}, {10, 4});
        return w;
    };
    const Case cases[] = {
        {"no Player at the start",
         [&]() -> EnemyBase* {
             world().Destroy(player.Get());
             EnemyBase* w = walker();
             game.Frames(600);
             return w;
         },
         "Walker：找不到名为Player的对象", true},
        {"the Player gone later",
         [&]() -> EnemyBase* {
             EnemyBase* w = walker();
             // Far outside both the patrol band and the chase zone, so the enemy walks its patrol
             // and is already under way when the player disappears.
             PlacePlayer({30, -0.4f});
             game.Frames(400);  // patrolling
             world().Destroy(player.Get());
             game.Frames(900);
             return w;
         },
         "Walker：找不到名为Player的对象", false},
        {"a patrol marker never set",
         [&]() -> EnemyBase* {
             EnemyBase* w = walker();
             world().Destroy(&w->moveRangePoint2->Owner());
             // Cleared before the first frame, so the start sequence finds no marker at all. The
             // next case leaves the field alone and destroys the marker after ten frames.
             w->moveRangePoint2 = nullptr;
             game.Frames(600);
             return w;
         },
         "Walker：缺少巡逻范围标记", true},
        {"a patrol marker that vanished",
         [&]() -> EnemyBase* {
             EnemyBase* w = walker();
             PlacePlayer({30, -0.4f});
             game.Frames(10);
             world().Destroy(w->moveRangePoint1.Get());
             PlacePlayer({3, -0.4f});
             game.Frames(900);
             return w;
         },
         "Walker：缺少巡逻范围标记", false},
        {"no arrest marker: it shoots but never gives chase",
         [&]() -> EnemyBase* {
             EnemyBase* w = walker();
             // The zone needs both markers. The player stands at (3, -0.4), where the reset after
             // the previous case put it, so the enemy sees it and shoots from x 0 without
             // following.
             w->arrestRangePoint2 = nullptr;
             game.Frames(600);
             EXPECT_FALSE(w->IsArrest());
             EXPECT_EQ(w->Owner().Position().x, 0);
             EXPECT_FALSE(hits.empty());
             return w;
         },
         "Walker：缺少追捕范围标记", false},
        {"no bullet template: it aims and fires nothing",
         [&]() -> EnemyBase* {
             MovableShootEnemy* w = static_cast<MovableShootEnemy*>(walker());
             w->bullet = {};
             w->arrestRangePoint1 = nullptr;  // so that it stays put while it shoots
             int attacks = 0;
             for (int i = 0; i < 900; ++i) {
                 bool attacking = w->GetStateMachine() && State(*w) == EnemyState::Attack;
                 game.Frames(1);
                 // Counts the frames in which the enemy left Attack, by comparing the state before
                 // and after the frame. At least three such attacks must still give a single
                 // warning.
                 attacks += attacking && State(*w) != EnemyState::Attack;
             }
             EXPECT_GE(attacks, 3);
             EXPECT_TRUE(Bullets().empty());
             EXPECT_TRUE(hits.empty());
             return w;
         },
         "Walker：没有子弹模板", false},
        {"a fixed shooter without a sprite",
         [&]() -> EnemyBase* {
             UnmovableShootEnemy* u = Turret({0, -0.5f});
             u->Owner().SetName("Turret");
             world().Destroy(u->Owner().GetComponent<engine::SpriteRenderer>());
             // A short idle time leaves room for shots within the 600 frames.
             u->idleTime = 0.2f;
             game.Frames(600);
             EXPECT_FALSE(hits.empty()) << "it still shoots";
             return u;
         },
         "Turret：没有精灵", false},
        {"a fixed shooter without the Player",
         [&]() -> EnemyBase* {
             world().Destroy(player.Get());
             UnmovableShootEnemy* u = Turret({0, -0.5f});
             u->Owner().SetName("Turret");
             game.Frames(600);
             return u;
         },
         "Turret：找不到名为Player的对象", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture per case keeps earlier warnings out of this case's count.
        LogCapture log;
        // The player is put in plain view, so staying in Idle comes from the missing reference and
        // not from having nothing to see.
        if (c.staysPut && player) PlacePlayer({3, -0.4f});
        EnemyBase* enemy = c.play();
        ASSERT_TRUE(enemy->IsAlive());
        EXPECT_EQ(log.Count(c.warning), 1);
        if (c.staysPut) {
            EXPECT_EQ(State(*enemy), EnemyState::Idle);
            EXPECT_EQ(enemy->Owner().Position().XY(), (engine::Vec2{0, -0.5f}));
            EXPECT_FALSE(enemy->CheckIfInRange());
        }
        // The next case starts from a fresh arena.
        world().Destroy(&enemy->Owner());
        // A bullet still in flight could hit the player of the next case and add to its hits.
        for (Bullet* b : Bullets())
            world().Destroy(&b->Owner());
        // Some cases destroyed the player, and the later ones rely on it.
        if (!player) MakePlayer();
        PlacePlayer({3, -0.4f});
        hits.clear();
        game.Frames(1);
    }
}

TEST_F(MissingReferencesTest, AnEnemyLosingItsPatrolLegStaysInIdleOnceItGetsThere) {
    MovableShootEnemy* w = Walker({0, -0.5f});
    GiveChaseZone(*w, {-10, -2}, {10, 4});
    PlacePlayer({30, -0.4f});
    ASSERT_TRUE(
        game.FramesUntil([&] { return w->GetStateMachine() && State(*w) == EnemyState::Move; }, 1000));
    // The walk already has its target, so losing the marker does not stop it halfway. The enemy
    // finishes the leg, enters Idle and has no range to pick a new target from.
    world().Destroy(w->moveRangePoint1.Get());
    ASSERT_TRUE(game.FramesUntil([&] { return State(*w) == EnemyState::Idle; }, 1000));
    engine::Vec2 at = w->Owner().Position().XY();
    game.Frames(600);
    EXPECT_EQ(State(*w), EnemyState::Idle);
    EXPECT_EQ(w->Owner().Position().XY(), at);
}

TEST_F(MissingReferencesTest, TheCleanUpRunningTwiceAndAMarkerSharedWithADeadEnemyAreHarmless) {
    MovableShootEnemy* first = Walker({0, -0.5f});
    MovableShootEnemy* second = Walker({10, -0.5f}, 6, 14);
    second->Owner().SetName("Second");
    GiveChaseZone(*first, {-10, -2}, {4, 4});
    GiveChaseZone(*second, {5, -2}, {15, 4});
    // The second enemy's own first marker is left unused, so its patrol now depends on an object
    // that goes when the first enemy dies.
    second->moveRangePoint1 = first->moveRangePoint1;  // shared: the first one's death takes it away
    game.Frames(2);
    // Starts after both enemies have started, so it holds just what follows the death.
    LogCapture log;
    first->TakeDamage(100);
    game.Frames(1);  // Dead runs the clean-up, and the end of the object runs it again
    // In front of the second enemy and inside its chase zone, yet without the marker it must stay
    // in Idle.
    PlacePlayer({12, -0.4f});
    game.Frames(600);
    EXPECT_EQ(log.Count("Second：缺少巡逻范围标记"), 1);
    EXPECT_EQ(State(*second), EnemyState::Idle);
    // Its clean-up now meets a marker that is already gone; the test passes if this and the next
    // frame run through.
    world().Destroy(&second->Owner());
    game.Frames(1);
}

}  // namespace
}  // namespace embers::test
