// What both enemies share, on a probe enemy that only runs the base start sequence: marker order,
// sight, chase zone and aim at their exact edges, movement, damage.

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "tests/game/enemies/enemy_arena.hpp"

namespace embers::test {
namespace {

// Makes the behaviour of EnemyBase callable without a real enemy's states: Start runs just
// StartBase, the movement step is made public, and the health check merely counts. The fixture's
// Probe sets the fields and markers, then runs one frame so that the start sequence sees them.
// After that the tests call the enemy's methods directly and run no further frames, so the probe
// stays where a test puts it and one probe can serve a whole table of player positions.
class ProbeEnemy : public EnemyBase {
public:
    // Counting in place of reacting keeps the probe in the world even when its health drops below
    // zero.
    void CheckHealth() override { ++healthChecks; }
    using EnemyBase::MoveT0Postion;
    int healthChecks = 0;

protected:
    void Start() override { StartBase(); }
};

class EnemyBaseTest : public EnemyArena {
protected:
    // A probe at the origin with a patrol band from y -1 to 2 and a chase zone from (-5, -1) to (5, 3).
    ProbeEnemy* Probe(engine::Vec2 m1 = {-4, -1}, engine::Vec2 m2 = {4, 2}) {
        engine::SceneObject* o = world().CreateObject("Probe");
        auto* probe = o->AddComponent<ProbeEnemy>();
        probe->range = 5;
        probe->speed = 2;
        probe->maxHealth = 3;
        probe->moveRangePoint1 = Marker(m1);
        probe->moveRangePoint2 = Marker(m2);
        GiveChaseZone(*probe, {-5, -1}, {5, 3});
        // The start sequence runs in this frame, so the fields and markers must be set before it:
        // it puts the markers in order and fills the health from maxHealth.
        game.Frames(1);
        return probe;
    }
};

// Each axis is compared and exchanged by itself. For (4, -1) and (-4, 2) just the x values trade
// places, giving (-4, -1) and (4, 2), so the first marker ends as the lower left corner whatever
// way they were placed.
TEST_F(EnemyBaseTest, MarkersPlacedTheWrongWayRoundExchangeOneCoordinateEach) {
    struct Case {
        engine::Vec2 m1, m2;
        engine::Vec2 want1, want2;
    };
    const Case cases[] = {
        {{4, 2}, {-4, -1}, {-4, -1}, {4, 2}},  // both axes swapped
        {{4, -1}, {-4, 2}, {-4, -1}, {4, 2}},  // x only
        {{-4, 2}, {4, -1}, {-4, -1}, {4, 2}},  // y only
        {{-4, -1}, {4, 2}, {-4, -1}, {4, 2}},  // already in order
        {{3, 5}, {3, -1}, {3, -1}, {3, 5}},    // equal x stays
    };
    for (const Case& c : cases) {
        ProbeEnemy* probe = Probe(c.m1, c.m2);
        EXPECT_EQ(probe->moveRangePoint1->Position().XY(), c.want1);
        EXPECT_EQ(probe->moveRangePoint2->Position().XY(), c.want2);
        world().Destroy(&probe->Owner());
    }
}

// The probe stands at the origin with range 5 and a band from -1 to 2. A player at x 4.99 is seen
// and one at 5 is not; (2, 40) fails on the band although it is just 2 away along x.
TEST_F(EnemyBaseTest, SightNeedsTheFacingSideTheRangeAlongXAndTheBandStrictly) {
    ProbeEnemy* probe = Probe();
    struct Case {
        engine::Vec2 player;
        int facing;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0}, +1, true},                                                    // its own x counts as right
        {{0, 0}, -1, false},     {{4.99f, 0}, +1, true}, {{5, 0}, +1, false},  // exactly at range
        {{-4.99f, 0}, -1, true}, {{-3, 0}, +1, false},                         // behind
        {{2, -1}, +1, false},                                                  // on the band's lower edge
        {{2, 2}, +1, false},                                                   // on its upper edge
        {{2, 1.99f}, +1, true},  {{2, 40}, +1, false},  // range counts along x only, the band bounds y
    };
    for (const Case& c : cases) {
        PlacePlayer(c.player);
        // An int picks the overload that sets the facing directly; a Vec2 turns the enemy toward a
        // point and a bool toward the player.
        probe->SetOrientation(c.facing);
        EXPECT_EQ(probe->CheckIfInRange(), c.seen)
            << c.player.x << ", " << c.player.y << " facing " << c.facing;
    }
}

TEST_F(EnemyBaseTest, TheChaseZoneIsOpenOnItsEdges) {
    ProbeEnemy* probe = Probe();
    struct Case {
        engine::Vec2 player;
        bool inside;
    };
    for (Case c : {Case{{0, 0}, true}, Case{{-5, 0}, false}, Case{{5, 0}, false}, Case{{0, -1}, false},
                   Case{{0, 3}, false}, Case{{4.99f, 2.99f}, true}, Case{{-6, 0}, false}}) {
        PlacePlayer(c.player);
        // IsArrest returns a stored flag, so this call must follow each move of the player. The
        // cases switch between inside and outside to show that the flag is cleared as well as set.
        probe->CheckIfArrest();
        EXPECT_EQ(probe->IsArrest(), c.inside) << c.player.x << ", " << c.player.y;
    }
}

// The argument 1 puts the muzzle one unit ahead on the facing side. Facing right it is at (1, 0),
// so a player at (2, 1) is 1 across and 1 up, which gives 45 degrees. With the player exactly on
// the muzzle there is no direction, and the result is 0.
TEST_F(EnemyBaseTest, TheAimIsTheSignedAngleFromPlusXToThePlayerSeenFromTheMuzzle) {
    ProbeEnemy* probe = Probe();
    struct Case {
        int facing;
        engine::Vec2 player;
        float degrees;
    };
    const Case cases[] = {
        {+1, {1, 0}, 0},                         // on the muzzle
        {+1, {4, 0}, 0},                         // straight ahead
        {+1, {1, 3}, 90},                        // straight above the muzzle
        {+1, {1, -3}, -90}, {+1, {-2, 0}, 180},  // behind the muzzle
        {-1, {-1, 2}, 90},                       // a left-facing muzzle lies left
        {+1, {2, 1}, 45},   {+1, {2, -1}, -45},
    };
    for (const Case& c : cases) {
        probe->SetOrientation(c.facing);
        PlacePlayer(c.player);
        EXPECT_NEAR(probe->GetRotateDirectionToPlayer(1), c.degrees, 1e-3)
            << c.player.x << ", " << c.player.y;
    }
}

// Turning right needs a point strictly greater in x. Sight differs here: it counts the enemy's own
// x as the right side.
TEST_F(EnemyBaseTest, FacingAPointAtTheEnemysOwnXTurnsItLeft) {
    ProbeEnemy* probe = Probe();
    probe->SetOrientation(engine::Vec2{0, 5});
    EXPECT_EQ(probe->GetOrientation(), -1);
    probe->SetOrientation(engine::Vec2{0.01f, 5});
    EXPECT_EQ(probe->GetOrientation(), 1);
    probe->SetAimPosition({-3, 0});
    EXPECT_EQ(probe->GetOrientation(), -1) << "a new aim point turns the enemy toward it";
    PlacePlayer({2, 0});
    probe->SetOrientation(true);
    EXPECT_EQ(probe->GetOrientation(), 1);
}

TEST_F(EnemyBaseTest, MovingLandsExactlyOnACloseTargetAndNeverWithoutSpeed) {
    ProbeEnemy* probe = Probe();
    engine::SceneObject& self = probe->Owner();
    self.SetPosition({0, 0, 3});
    probe->MoveT0Postion({3, 4});  // 5 away, a step of 2 x 1/120
    // The step is 2/120, about 0.0167, split 3 to 4 over a distance of 5: 0.01 along x and 0.0133
    // along y.
    float step = 2 * kDt;
    EXPECT_NEAR(self.Position().x, 3 * step / 5, 1e-6);
    EXPECT_NEAR(self.Position().y, 4 * step / 5, 1e-6);
    // The move is two-dimensional and writes z as 0, so the 3 set above is lost.
    EXPECT_EQ(self.Position().z, 0);
    self.SetPosition({0, 0, 0});
    // Half a step away, the target is nearer than one step reaches, so the enemy must stop on it
    // and not overshoot.
    probe->MoveT0Postion({step * 0.5f, 0});
    EXPECT_EQ(self.Position().x, step * 0.5f) << "lands on the target";
    probe->speed = 0;
    probe->MoveT0Postion({3, 0});
    EXPECT_EQ(self.Position().x, step * 0.5f);
    probe->speed = 2;
    // The probe stands at about 0.0083, which leaves roughly 0.042 to this point.
    probe->SetAimPosition({0.05f, 0});
    EXPECT_TRUE(probe->IfMovedToAimPosition()) << "closer than 0.1";
}

TEST_F(EnemyBaseTest, NewAimPointsLieInThePatrolRangeAtTheEnemysHeight) {
    // The markers are given in reverse, so the draw relies on the start sequence having ordered
    // them.
    ProbeEnemy* probe = Probe({4, 2}, {-4, -1});
    probe->Owner().SetPosition({1, 0.5f, 0});
    // A fixed seed makes the draws repeat from run to run, so the spread checks below cannot fail
    // by chance.
    engine::Random::Seed(11);
    float lowest = 10;
    float highest = -10;
    for (int i = 0; i < 400; ++i) {
        engine::Vec2 aim = probe->GetNewAimPosition();
        EXPECT_EQ(aim.y, 0.5f);
        lowest = std::min(lowest, aim.x);
        highest = std::max(highest, aim.x);
    }
    EXPECT_GE(lowest, -4);
    EXPECT_LE(highest, 4);
    // Staying within -4 and 4 would also hold for a constant; coming within 0.2 of both ends shows
    // that the draws cover the range.
    EXPECT_LT(lowest, -3.8f);
    EXPECT_GT(highest, 3.8f);
}

TEST_F(EnemyBaseTest, DamageIsNotClampedEitherWay) {
    ProbeEnemy* probe = Probe();
    EXPECT_EQ(probe->GetHealth(), 3);
    // Negative damage heals past maxHealth: 3 + 4 = 7. The next call takes 10 and leaves -3, and
    // the health check runs for both calls.
    probe->TakeDamage(-4);
    EXPECT_EQ(probe->GetHealth(), 7);
    probe->TakeDamage(10);
    EXPECT_EQ(probe->GetHealth(), -3);
    EXPECT_EQ(probe->healthChecks, 2);
}

}  // namespace
}  // namespace embers::test
