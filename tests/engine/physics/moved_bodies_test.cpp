/*
 * Checks that objects moved by setting their position still get the right contact callbacks,
 * whichever kind of body they carry. The tests run once per mover: without a body, kinematic and
 * static. Boxes are placed, journals attached and settled, then one Translate alternates with one
 * physics step and the recorded events are compared. The scenes cover landing on static ground,
 * carrying a dynamic rider, and crossing a trigger and a solid wall.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.hpp"
#include "tests/engine/physics/contact_journal.hpp"

namespace embers::test {
namespace {

using engine::BodyType;
using engine::Vec2;

// How level mechanics move themselves: by setting their position, with or without a kinematic body.
struct MoverCase {
    const char* name;
    // Empty makes Box add no Rigidbody2D, so the object has only its collider.
    std::optional<BodyType> body;
};

// PhysicsScenario is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CodeMovedBodies : public PhysicsScenario, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(CodeMovedBodies, ReportContactsWithStaticGround) {
    auto* ground = Box("ground", {0, -0.5f}, {10, 1});
    auto* platform = Box("platform", {0, 2}, {2, 0.5f}, GetParam().body);
    auto* groundLog = Journal(ground);
    auto* platformLog = Journal(platform);
    Settle();

    // Sinks by 0.05 a step until it sits on the ground (its bottom at y = 0), like a pulley platform.
    while (platform->Position().y > 0.25f + 1e-4f) {
        // The last move is clamped to the remaining gap, so the platform ends flush with the
        // ground, not inside it. The 1e-4 in the loop condition ends the loop despite float
        // rounding.
        platform->Translate({0, -std::min(0.05f, platform->Position().y - 0.25f), 0});
        Steps(1);
    }
    Steps(5);  // resting: the contact must go on although nothing moves
    ASSERT_EQ(platformLog->Story(), (std::vector<std::string>{"collision-enter", "collision-stay"}));
    EXPECT_EQ(groundLog->Story(), platformLog->Story());
    EXPECT_GE(platformLog->Count("collision-stay"), 5);
    // The normal points from the other object towards the receiver, so one touch gives the two
    // journals opposite signs.
    EXPECT_GT(platformLog->Last("collision-enter")->normal.y, 0)
        << "the ground touches the platform's bottom";
    EXPECT_LT(groundLog->Last("collision-enter")->normal.y, 0) << "the platform touches the ground's top";
    EXPECT_NEAR(platform->Position().y, 0.25f, 1e-5f) << "nothing pushes a code-moved body";

    platform->Translate({0, 1, 0});
    Steps(1);
    EXPECT_EQ(platformLog->events.back().what, "collision-exit");
    EXPECT_EQ(groundLog->events.back().what, "collision-exit");
}

TEST_P(CodeMovedBodies, KeepTouchingARiderEveryStepWhileMovingUpAndDown) {
    auto* platform = Box("platform", {0, 0}, {3, 0.5f}, GetParam().body);
    auto* player = Box("player", {0, 0.75f}, {0.8f, 1}, BodyType::Dynamic);
    auto* playerLog = Journal(player);
    Settle();
    Steps(5);
    // Stays from settling are subtracted later, leaving just the 2 x 50 moving steps.
    int before = playerLog->Count("collision-stay");

    // One world unit per second up, then down, as the swinging platforms move.
    for (float dy : {0.02f, -0.02f}) {
        for (int i = 0; i < 50; ++i) {
            platform->Translate({0, dy, 0});
            Steps(1);
        }
    }
    EXPECT_EQ(playerLog->Story(), (std::vector<std::string>{"collision-enter", "collision-stay"}));
    EXPECT_EQ(playerLog->Count("collision-stay") - before, 100) << "one stay per step, no gap";
    EXPECT_NEAR(player->Position().y - platform->Position().y, 0.75f, 0.03f) << "the rider stays on top";
}

TEST_P(CodeMovedBodies, MeetTriggersAndSolidsThatDoNotMove) {
    auto* wall = Box("wall", {5, 0}, {1, 3});
    auto* zone = Box("zone", {2, 0}, {1, 3}, std::nullopt, true);
    auto* bullet = Box("bullet", {0, 0}, {0.25f, 0.25f}, GetParam().body, true);
    auto* bulletLog = Journal(bullet);
    auto* wallLog = Journal(wall);
    Settle();
    // 60 moves of 0.1 take the bullet to x = 6, past the zone (1.5 to 2.5) and the wall's far side
    // at 5.5, so both exits are seen.
    for (int i = 0; i < 60; ++i) {
        bullet->Translate({0.1f, 0, 0});
        Steps(1);
    }
    // The zone first (entered and left), then the wall, which the bullet, a trigger, passes into.
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& e : bulletLog->events) {
        if (e.what != "trigger-stay") seen.emplace_back(e.what, e.other);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"trigger-enter", "zone"},
                                                                      {"trigger-exit", "zone"},
                                                                      {"trigger-enter", "wall"},
                                                                      {"trigger-exit", "wall"}}));
    // The wall is solid, yet gets trigger callbacks because the bullet is a trigger.
    EXPECT_EQ(wallLog->Story(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
    (void)zone;
}

INSTANTIATE_TEST_SUITE_P(Movers, CodeMovedBodies,
                         ::testing::Values(MoverCase{"without_body", std::nullopt},
                                           MoverCase{"kinematic", BodyType::Kinematic},
                                           MoverCase{"static_body", BodyType::Static}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace embers::test
