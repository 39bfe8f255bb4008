// Both shooters in the arena with real bullets: the rhythm of their shots, patrol, chase, turning,
// mirroring, the shot sound, damage and death.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/enemies/enemy_remains.hpp"
#include "game/tavrin/audio_manager.hpp"
#include "tests/game/enemies/enemy_arena.hpp"

namespace embers::test {
namespace {

// Steps the arena frame by frame and compares the frames at which enemies shoot, turn or change
// state with counts worked out from the enemies' own timing fields. A test places a shooter with
// Turret or Walker and usually a player with PlacePlayer. ShotFrames then runs the game and
// returns the frames of the shots, numbered from its own call; Rhythm predicts them and Gaps turns
// them into intervals. Because ShotFrames itself advances the game, the order of calls matters:
// whatever follows continues from the frame where it stopped.
class ShootersTest : public EnemyArena {
protected:
    // The frames from one shot to the next while the player stays in sight: the idle lead-in, the hold,
    // and the frame each state spends before its timer first grows.
    static int Rhythm(float shootSpeed, float shootTime) {
        // If FramesToReach gave 100 for shootSpeed and 50 for shootTime, a shot would come every
        // 100 + 50 + 2 = 152 frames.
        return FramesToReach(shootSpeed) + FramesToReach(shootTime) + 2;
    }
    static std::vector<int> Gaps(const std::vector<int>& frames) {
        std::vector<int> gaps;
        // Frames {152, 304, 456} give gaps {152, 152}. Fewer than two shots give an empty list,
        // and a loop over it checks nothing, so callers first assert how many entries they have.
        for (size_t i = 1; i < frames.size(); ++i)
            gaps.push_back(frames[i] - frames[i - 1]);
        return gaps;
    }
    static engine::Vec2 At(const EnemyBase& enemy) { return enemy.Owner().Position().XY(); }
    // Before its start an enemy has no machine yet.
    static EnemyState State(const EnemyBase& enemy) {
        // Tests poll this right after placing an enemy, before its first frame, so a null machine
        // has to give a value instead of being dereferenced.
        return enemy.GetStateMachine() ? enemy.GetStateMachine()->CurrentState()
                                       : static_cast<EnemyState>(-1);
    }
};

// --- the fixed shooter ----------------------------------------------------------------------------------

TEST_F(ShootersTest, AFixedShooterFiresAtASeenPlayerEveryShootSpeedPlusShootTimeAndEachShotHits) {
    UnmovableShootEnemy* turret = Turret({0, -0.5f});
    PlacePlayer({5, -0.4f});
    std::vector<int> shots = ShotFrames(*turret, 1100);
    // The idle timer counts from the start, so the first attack begins once it reaches shootSpeed.
    ASSERT_GE(shots.size(), 4u);
    EXPECT_EQ(shots.front(), Rhythm(turret->shootSpeed, turret->shootTime));
    // Gaps as long as the first wait show that neither timer carries anything over from one shot
    // to the next.
    for (int gap : Gaps(shots))
        EXPECT_EQ(gap, Rhythm(turret->shootSpeed, turret->shootTime));
    // The last bullet may still be flying when ShotFrames returns. These frames let it land, but
    // they must not be enough for a further shot to hit, since shots was counted before them.
    game.Frames(120);
    EXPECT_EQ(hits, std::vector<int>(shots.size(), 10)) << "every shot hits once, for the bullet's damage";
    EXPECT_EQ(turret->GetOrientation(), 1);
}

TEST_F(ShootersTest, AFixedShooterAimsEachShotAtWhereThePlayerStands) {
    UnmovableShootEnemy* turret = Turret({0, -0.5f}, -2, 6);
    PlacePlayer({4.8f, 2.5f});
    // Running exactly one rhythm stops on the frame of the first shot, while its bullet still
    // exists and is the only one.
    ASSERT_EQ(ShotFrames(*turret, Rhythm(turret->shootSpeed, turret->shootTime)).size(), 1u);
    std::vector<Bullet*> bullets = Bullets();
    ASSERT_EQ(bullets.size(), 1u);
    engine::SceneObject& shot = bullets.front()->Owner();
    // The aim is measured from the muzzle, which lies shootOffset in front of the turret at its
    // own height. Adding the offset to x is right only because the turret stands at x 0 and faces
    // right.
    engine::Vec2 muzzle{turret->shootOffset, -0.5f};
    engine::Vec2 toPlayer = player->Position().XY() - muzzle;
    // With a shootOffset of 0.8 and the player at (4.8, 2.5), toPlayer would be (4, 3) and the
    // angle about 36.87 degrees.
    float expected = std::atan2(toPlayer.y, toPlayer.x) * engine::kRadToDeg;
    EXPECT_NEAR(shot.Rotation(), expected, 1e-3);
}

TEST_F(ShootersTest, UnseenAFixedShooterTurnsEveryIdleTimeUnlessToldNotToAndItsSpriteFollows) {
    for (bool changes : {true, false}) {
        UnmovableShootEnemy* turret = Turret({0, -0.5f});
        turret->ifChangeDir = changes;
        turret->idleTime = 0.5f;
        auto* sprite = turret->Owner().GetComponent<engine::SpriteRenderer>();
        std::vector<int> turns;
        int facing = 1;
        for (int frame = 1; frame <= 400; ++frame) {
            game.Frames(1);
            if (turret->GetOrientation() != facing) turns.push_back(frame);
            facing = turret->GetOrientation();
            // Checked on every frame, so a sprite that followed its turret even one frame late
            // would fail.
            ASSERT_EQ(sprite->flipX, facing != 1) << "frame " << frame;
        }
        if (!changes) {
            EXPECT_TRUE(turns.empty());
        } else {
            // The first check comes before the timer first grows; after a turn the restarted state has
            // already counted that frame.
            ASSERT_GE(turns.size(), 3u);
            // At 120 frames a second 0.5 s is about 60 frames, so the turns fall near frames 61,
            // 121 and 181.
            EXPECT_EQ(turns.front(), 1 + FramesToReach(0.5f));
            for (int gap : Gaps(turns))
                EXPECT_EQ(gap, FramesToReach(0.5f));
        }
        // The second pass must not share the arena with the first pass's turret.
        world().Destroy(&turret->Owner());
    }
}

TEST_F(ShootersTest, TimeSpentUnseenCountsTowardTheLeadInSoALateStepIntoSightIsAttackedAtOnce) {
    UnmovableShootEnemy* turret = Turret({0, -0.5f});
    // Without turns it still faces right after the wait, so the player placed at x 5 is in view at
    // once.
    turret->ifChangeDir = false;
    game.Frames(200);  // more than shootSpeed unseen
    PlacePlayer({5, -0.4f});
    std::vector<int> shots = ShotFrames(*turret, 100);
    ASSERT_FALSE(shots.empty());
    // The sum has no shootSpeed part, because the idle timer has already passed it; only the hold
    // and the two extra frames remain.
    EXPECT_EQ(shots.front(), 2 + FramesToReach(turret->shootTime));
}

TEST_F(ShootersTest, APlayerBehindAFixedShooterIsSafeUntilItsNextTurn) {
    UnmovableShootEnemy* turret = Turret({0, -0.5f});
    turret->idleTime = 2;
    PlacePlayer({-5, -0.4f});
    int turn = 1 + FramesToReach(2);
    // This runs up to the frame just before the turn, so the single frame below is the turn
    // itself. Any change to the frames run before it shifts that match.
    EXPECT_TRUE(ShotFrames(*turret, turn - 1).empty());
    EXPECT_EQ(turret->GetOrientation(), 1);
    game.Frames(1);
    EXPECT_EQ(turret->GetOrientation(), -1);
    EXPECT_FALSE(ShotFrames(*turret, 400).empty());
}

TEST_F(ShootersTest, EveryFixedShotRestartsTheOneSharedShotSoundAndThePatrollingShooterIsSilent) {
    engine::SceneObject* audio = world().CreateObject("Audio");
    auto* manager = audio->AddComponent<Tavrin::AudioManager>();
    Tavrin::Sound shot;
    shot.clip = engine::AssetRef<engine::AudioClip>("Audio/Sounds/finalbulletshot");
    manager->sounds.push_back(shot);
    game.Frames(1);
    engine::AudioSource* sound = Tavrin::AudioManager::GetAudioSourceFromDict("finalbulletshot");
    ASSERT_NE(sound, nullptr);

    // Two shooters out of step: the second one's shot comes while the first one's still plays.
    UnmovableShootEnemy* first = Turret({0, -0.5f});
    PlacePlayer({5, -0.4f});
    // This head start keeps the two shooters out of step. Two shots on one frame would add 2 to
    // shots but only 1 to starts, and the comparison at the end would fail.
    game.Frames(30);
    UnmovableShootEnemy* second = Turret({-8, -0.5f}, -2, 3);
    // The player at x 5 is 13 units from this shooter at x -8, so it needs the longer range to see
    // it.
    second->range = 20;
    int starts = 0;
    int restartsWhilePlaying = 0;
    int shots = 0;
    bool wasPlaying = false;
    float last = 0;
    for (int i = 0; i < 700; ++i) {
        bool firstAttacking = State(*first) == EnemyState::Attack;
        bool secondAttacking = State(*second) == EnemyState::Attack;
        game.Frames(1);
        // Leaving Attack counts as a shot, so both states are read before and after the same
        // frame. That holds while the player stays in sight and nothing else interrupts an attack.
        shots += (firstAttacking && State(*first) != EnemyState::Attack) +
                 (secondAttacking && State(*second) != EnemyState::Attack);
        float now = sound->PlaybackTime();
        // A playback time that falls means the clip began again: going from 0.30 to 0.01 while
        // playing counts as a start and as a restart.
        if (sound->IsPlaying() && (!wasPlaying || now < last)) ++starts;
        if (sound->IsPlaying() && wasPlaying && now < last) ++restartsWhilePlaying;
        wasPlaying = sound->IsPlaying();
        last = now;
    }
    EXPECT_GE(shots, 4);
    EXPECT_EQ(starts, shots) << "every shot starts the sound from its beginning";
    EXPECT_GE(restartsWhilePlaying, 1) << "also while the other shooter's shot still plays";

    // The patrolling shooter fires without a sound.
    world().Destroy(&first->Owner());
    world().Destroy(&second->Owner());
    // Otherwise the tail of the last turret shot could be mistaken for a sound of the walker.
    sound->Stop();
    MovableShootEnemy* walker = Walker({0, -0.5f});
    // The zone lies far from the player, so the walker shoots from its patrol and never begins a
    // chase.
    GiveChaseZone(*walker, {20, 20}, {21, 21});
    ASSERT_FALSE(ShotFrames(*walker, 400).empty());
    EXPECT_FALSE(sound->IsPlaying());
}

// --- the patrolling shooter -------------------------------------------------------------------------------

TEST_F(ShootersTest, APatrollingShooterFiresAtAStillPlayerOutsideItsZoneWithoutMoving) {
    MovableShootEnemy* walker = Walker({0, -0.5f});
    GiveChaseZone(*walker, {20, 20}, {21, 21});
    PlacePlayer({5, -0.4f});
    std::vector<int> shots = ShotFrames(*walker, 1000);
    ASSERT_GE(shots.size(), 4u);
    EXPECT_EQ(shots.front(), Rhythm(walker->shootSpeed, walker->shootTime));
    for (int gap : Gaps(shots))
        EXPECT_EQ(gap, Rhythm(walker->shootSpeed, walker->shootTime));
    // The comparison is exact: a player in sight must keep it from taking even one patrol step.
    EXPECT_EQ(At(*walker), (engine::Vec2{0, -0.5f}));
}

TEST_F(ShootersTest, APatrollingShooterStopsTwoIdlePeriodsAndWalksBetweenItsMarkersFacingTheWay) {
    // Patrol aims are drawn at random, so the fixed seed makes the legs the same on each run.
    engine::Random::Seed(5);
    MovableShootEnemy* walker = Walker({0, -0.5f}, -4, 4);
    GiveChaseZone(*walker, {20, 20}, {21, 21});
    int firstStep = -1;
    engine::Vec2 previous = {0, -0.5f};
    int legs = 0;
    bool walking = false;
    for (int frame = 1; frame <= 3000; ++frame) {
        game.Frames(1);
        engine::Vec2 now = At(*walker);
        float dx = now.x - previous.x;
        ASSERT_GE(now.x, -4);
        ASSERT_LE(now.x, 4);
        ASSERT_EQ(now.y, -0.5f) << "it walks at its own height";
        // The small factor allows for float rounding; beyond that no frame may move it further
        // than its speed permits, which also rules out jumps at the markers.
        ASSERT_LE(std::abs(dx), walker->speed * kDt * 1.0001f);
        if (dx != 0) {
            if (firstStep < 0) firstStep = frame;
            ASSERT_EQ(walker->GetOrientation(), dx > 0 ? 1 : -1)
                << "it faces where it walks, frame " << frame;
            // A leg is an unbroken run of moving frames and is counted on its first one.
            if (!walking) ++legs;
        }
        walking = dx != 0;
        previous = now;
    }
    // Idle, then Move finds it at its aim, draws the next one and idles again before walking. The idle
    // state that handed over grows its timer after the switch, so the second period is a frame shorter.
    EXPECT_EQ(firstStep, 2 * FramesToReach(walker->idleTime) + 2);
    EXPECT_GE(legs, 4);
}

TEST_F(ShootersTest, APlayerSeenDuringAPatrolLegIsShotShootTimeLater) {
    engine::Random::Seed(3);
    MovableShootEnemy* walker = Walker({0, -0.5f}, -4, 4);
    GiveChaseZone(*walker, {20, 20}, {21, 21});
    // Move alone is not enough, since the state is also entered once at the aim point without
    // walking; an x other than 0 shows that a leg is under way.
    ASSERT_TRUE(
        game.FramesUntil([&] { return State(*walker) == EnemyState::Move && At(*walker).x != 0; }, 2000));
    // Three units along its facing is in front of it whichever way the seed sends it: at x 1.5
    // facing left, the player goes to x -1.5.
    PlacePlayer({At(*walker).x + 3.0f * static_cast<float>(walker->GetOrientation()), -0.4f});
    std::vector<int> shots = ShotFrames(*walker, 200);
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.front(), 2 + FramesToReach(walker->shootTime));
}

TEST_F(ShootersTest, ASeenPlayerInTheZoneIsChasedAlongXAndShotAtEveryLegAndTurnedToAtTheShot) {
    MovableShootEnemy* walker = Walker({0, -0.5f});
    GiveChaseZone(*walker, {-10, -2}, {10, 4});
    PlacePlayer({4, -0.4f});
    ASSERT_TRUE(game.FramesUntil([&] { return walker->IsArrest(); }, 400));
    ASSERT_TRUE(game.FramesUntil([&] { return State(*walker) == EnemyState::Arrest; }, 400));
    // A leg: it walks toward the player for shootSpeed, holds for shootTime, fires.
    engine::Vec2 legStart = At(*walker);
    // One rhythm and a frame has room for one whole leg but not for two, hence exactly one shot.
    std::vector<int> shots = ShotFrames(*walker, 1 + Rhythm(walker->shootSpeed, walker->shootTime));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GT(At(*walker).x, legStart.x);
    EXPECT_EQ(At(*walker).y, -0.5f);
    EXPECT_EQ(State(*walker), EnemyState::Arrest);

    // The player passes behind it, still inside the zone: the chase goes on the other way, and the enemy
    // turns round only at its shot.
    PlacePlayer({-6, -0.4f});
    float before = At(*walker).x;
    // These frames must end before the next shot, because the shot is what turns it.
    game.Frames(20);
    EXPECT_LT(At(*walker).x, before) << "it walks back toward the player";
    EXPECT_EQ(walker->GetOrientation(), 1) << "without turning while it walks";
    ASSERT_FALSE(ShotFrames(*walker, 400).empty());
    EXPECT_EQ(walker->GetOrientation(), -1);
    EXPECT_TRUE(walker->IsArrest());
}

TEST_F(ShootersTest, APlayerInTheZoneButOutOfSightIsNotChased) {
    MovableShootEnemy* walker = Walker({0, -0.5f});
    GiveChaseZone(*walker, {-10, -2}, {10, 4});
    walker->idleTime = 100;    // no patrol leg to turn it round
    PlacePlayer({-4, -0.4f});  // behind it
    game.Frames(300);
    EXPECT_FALSE(walker->IsArrest());
    EXPECT_EQ(State(*walker), EnemyState::Idle);
    EXPECT_EQ(At(*walker).x, 0);
}

TEST_F(ShootersTest, APlayerLeavingTheZoneIsShotIfStillSeenElseTheEnemyIdlesAndWalksBackUnturned) {
    struct Case {
        engine::Vec2 leaveTo;  // relative to the enemy
        EnemyState next;
    };
    // The first case keeps the player in front and within the range of 6 set below; the second
    // puts it behind and far out of range.
    for (Case c : {Case{{5.5f, 0.1f}, EnemyState::Attack}, Case{{-20, 0.1f}, EnemyState::Idle}}) {
        MovableShootEnemy* walker = Walker({0, -0.5f}, -4, 4);
        GiveChaseZone(*walker, {-3, -2}, {6, 4});
        walker->range = 6;
        PlacePlayer({3, -0.4f});
        ASSERT_TRUE(game.FramesUntil([&] { return State(*walker) == EnemyState::Arrest; }, 400));
        // It has to get past x 0.5 here, or the first case would leave the player inside the zone:
        // from x 1 the player lands at 6.5, beyond the zone's edge at 6, while from x 0.4 it would
        // land at 5.9.
        game.Frames(40);
        ASSERT_GT(At(*walker).x, 0);
        float chasedTo = At(*walker).x;
        PlacePlayer(At(*walker) + c.leaveTo);
        game.Frames(2);
        EXPECT_FALSE(walker->IsArrest());
        EXPECT_EQ(State(*walker), c.next);
        if (c.next == EnemyState::Idle) {
            int facing = walker->GetOrientation();
            ASSERT_TRUE(game.FramesUntil([&] { return At(*walker).x < chasedTo; }, 600))
                << "back toward its aim point";
            EXPECT_EQ(walker->GetOrientation(), facing) << "an old aim point does not turn it";
        }
        world().Destroy(&walker->Owner());
        game.Frames(1);
    }
}

TEST_F(ShootersTest, AHitLeavingHealthAboveZeroFreezesThePatrollingShooterAndOneAtZeroRemovesIt) {
    struct Case {
        int damage;
        bool frozen;
    };
    // The three damages lie on each side of the walker's health of 3: 2 leaves it alive, 3 brings
    // it to zero and 5 goes past it.
    for (Case c : {Case{2, true}, Case{3, false}, Case{5, false}}) {
        MovableShootEnemy* walker = Walker({0, -0.5f});
        GiveChaseZone(*walker, {-10, -2}, {10, 4});
        PlacePlayer({4, -0.4f});
        game.Frames(60);
        // These references are taken while the walker is alive, since its fields cannot be read
        // once it is removed. A Ref tests false after its target is destroyed, which the checks
        // below rely on.
        engine::Ref<RangeMarker> patrol = walker->moveRangePoint1;
        engine::Ref<engine::SceneObject> patrolObject = &patrol->Owner();
        engine::Ref<RangeMarker> zone = walker->arrestRangePoint1;
        engine::Vec2 at = At(*walker);
        walker->TakeDamage(c.damage);
        if (c.frozen) {
            EXPECT_EQ(State(*walker), EnemyState::Hurt);
            EXPECT_TRUE(ShotFrames(*walker, 600).empty());
            EXPECT_EQ(At(*walker), at);
            // 2 + 1 reaches the health of 3, so the frozen walker dies too and shares the checks
            // below.
            walker->TakeDamage(1);
        }
        // Death shows at once, but the object lasts until the next frame; walker must not be used
        // after that frame.
        EXPECT_EQ(State(*walker), EnemyState::Dead);
        engine::Ref<engine::SceneObject> object = &walker->Owner();
        game.Frames(1);
        EXPECT_FALSE(object) << "removed on its next frame";
        EXPECT_FALSE(patrol) << "with its patrol markers";
        EXPECT_TRUE(patrolObject) << "the marker's object stays";
        EXPECT_TRUE(zone) << "the chase zone's markers stay";
        EXPECT_NE(world().FindObjectOfType<EnemyRemains>(), nullptr) << "its remains play the death";
        // Waiting the remains out also keeps them from being found in the next case.
        game.Frames(120);
        EXPECT_EQ(world().FindObjectOfType<EnemyRemains>(), nullptr) << "and then go";
    }
}

TEST_F(ShootersTest, ThePresenterShowsTheStateAndMirrorsThePatrollingShooter) {
    MovableShootEnemy* walker = Walker({0, -0.5f});
    GiveChaseZone(*walker, {-10, -2}, {10, 4});
    auto* animator = walker->Owner().GetComponent<engine::Animator>();
    auto* sprite = walker->Owner().GetComponent<engine::SpriteRenderer>();
    PlacePlayer({-4, -0.4f});
    game.Frames(2);
    EXPECT_EQ(animator->GetInteger("state"), 0);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_FALSE(sprite->flipX);
    // This turns it toward the player at x -4 as well, which is what starts the chase awaited
    // below.
    walker->SetOrientation(-1);
    game.Frames(2);
    EXPECT_TRUE(sprite->flipX);
    ASSERT_TRUE(game.FramesUntil([&] { return State(*walker) == EnemyState::Arrest; }, 400));
    game.Frames(2);
    EXPECT_EQ(animator->GetInteger("state"), static_cast<int>(EnemyState::Arrest));
    EXPECT_EQ(animator->CurrentStateName(), "walk");
    ASSERT_TRUE(game.FramesUntil([&] { return State(*walker) == EnemyState::Attack; }, 400));
    game.Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "windup");
}

}  // namespace
}  // namespace embers::test
