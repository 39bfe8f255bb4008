#include <gtest/gtest.h>

#include "engine/physics/physics2d.hpp"
#include "tests/engine/physics/contact_journal.hpp"

namespace embers::test {
namespace {

using engine::BodyType;
using engine::Vec2;

struct Obstacle {
    const char* name;
    Vec2 position;
    Vec2 size;
    std::optional<BodyType> body;
    bool trigger;
};

// What stands around a rider of 0.6 x 1.2 at the origin, and how far a carry of `delta` gets it.
struct CarryCase {
    const char* name;
    Vec2 delta;
    Vec2 expected;
    std::optional<Obstacle> obstacle;
};

class CarriedRiders : public PhysicsScenario, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(CarriedRiders, GoAsFarAsTheWayIsFree) {
    const CarryCase& c = GetParam();
    engine::SceneObject* rider = Box("rider", {0, 0}, {0.6f, 1.2f}, BodyType::Dynamic);
    engine::SceneObject* carrier = Box("carrier", {0, -0.85f}, {3, 0.5f});
    if (const auto& o = c.obstacle) Box(o->name, o->position, o->size, o->body, o->trigger);
    Vec2 moved = engine::Physics2D::Carry(*rider, c.delta, carrier);
    // A blocked rider stops within a hundredth of a unit of the obstacle.
    EXPECT_NEAR(moved.x, c.expected.x, 0.015f);
    EXPECT_NEAR(moved.y, c.expected.y, 0.015f);
    EXPECT_NEAR(rider->Position().x, moved.x, 1e-6f) << "the object moves by what was applied";
    EXPECT_NEAR(rider->Position().y, moved.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CarriedRiders,
    ::testing::Values(
        CarryCase{"free_sideways", {0.25f, 0}, {0.25f, 0}, std::nullopt},
        CarryCase{"free_upwards", {0, 0.3f}, {0, 0.3f}, std::nullopt},
        // Pressed against a wall, at the little gap at which physics rests it there: the sideways part
        // is held, the rise goes on.
        CarryCase{"up_and_into_a_wall_it_touches",
                  {0.3f, 0.4f},
                  {0, 0.4f},
                  Obstacle{"wall", {0.815f, 0}, {1, 3}, std::nullopt, false}},
        // The right side is at 0.3; the wall's face at 0.5.
        CarryCase{"into_a_wall", {0.5f, 0}, {0.2f, 0}, Obstacle{"wall", {1, 0}, {1, 3}, std::nullopt, false}},
        CarryCase{"away_from_a_wall_it_touches",
                  {-0.4f, 0},
                  {-0.4f, 0},
                  Obstacle{"wall", {0.815f, 0}, {1, 3}, std::nullopt, false}},
        CarryCase{"under_a_ceiling",
                  {0, 0.5f},
                  {0, 0.2f},
                  Obstacle{"ceiling", {0, 1.0f}, {4, 0.4f}, std::nullopt, false}},
        CarryCase{"into_a_kinematic_body",
                  {0.5f, 0},
                  {0.2f, 0},
                  Obstacle{"enemy", {1, 0}, {1, 3}, BodyType::Kinematic, false}},
        // Resting on the floor beside the platform: sliding along it is free.
        CarryCase{"along_the_floor_it_stands_on",
                  {0.4f, 0},
                  {0.4f, 0},
                  Obstacle{"floor", {-2, -1.1f}, {2, 1}, std::nullopt, false}},
        CarryCase{
            "past_a_trigger", {0.5f, 0}, {0.5f, 0}, Obstacle{"zone", {1, 0}, {1, 3}, std::nullopt, true}},
        CarryCase{"past_a_dynamic_body",
                  {0.5f, 0},
                  {0.5f, 0},
                  Obstacle{"crate", {1, 0}, {1, 1}, BodyType::Dynamic, false}},
        // Its own carrier never holds it back.
        CarryCase{"into_its_carrier", {0, -0.5f}, {0, -0.5f}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CarriedRider, LevelGeometryIsNeverCarried) {
    engine::World world;
    engine::SceneObject* tile = world.CreateObject("tile");
    tile->AddComponent<engine::BoxCollider>();
    engine::SceneObject* statue = world.CreateObject("statue");
    statue->AddComponent<engine::Rigidbody2D>()->SetBodyType(BodyType::Static);
    statue->AddComponent<engine::BoxCollider>();
    engine::SceneObject* marker = world.CreateObject("marker");
    for (engine::SceneObject* o : {tile, statue, marker}) {
        EXPECT_EQ(engine::Physics2D::Carry(*o, {1, 0}), (Vec2{0, 0})) << o->Name();
        EXPECT_EQ(o->Position(), (engine::Vec3{0, 0, 0})) << o->Name();
    }
}

// A platform that code moves each frame, its rider carried in the same frame: at 120 frames per second
// (0, 1 or 2 physics steps a frame) the rider neither sinks in nor floats, and the contact never breaks.
struct RideCase {
    const char* name;
    Vec2 velocity;  // of the platform, world units per second
    float frame;
};

class CarriedRides : public PhysicsScenario, public ::testing::WithParamInterface<RideCase> {};

TEST_P(CarriedRides, KeepTheRiderOnTopWithoutAGap) {
    const RideCase& c = GetParam();
    engine::SceneObject* platform = Box("platform", {0, 0}, {3, 0.5f});
    engine::SceneObject* rider = Box("rider", {0, 0.85f}, {0.6f, 1.2f}, BodyType::Dynamic);
    ContactJournal* log = Journal(rider);
    Settle();
    for (int i = 0; i < 30; ++i)
        world.Step(c.frame);  // settles onto the platform
    Vec2 offset = (rider->Position() - platform->Position()).XY();
    float lowest = offset.y;
    float highest = offset.y;
    for (int i = 0; i < static_cast<int>(2 / c.frame); ++i) {
        Vec2 d = c.velocity * c.frame;
        platform->Translate({d.x, d.y, 0});
        engine::Physics2D::Carry(*rider, d, platform);
        world.Step(c.frame);
        float y = rider->Position().y - platform->Position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GT(lowest, offset.y - 0.003f) << "never sinks in";
    EXPECT_LT(highest, offset.y + 0.003f) << "never floats";
    EXPECT_NEAR(rider->Position().x - platform->Position().x, offset.x, 1e-3f) << "no drift";
    EXPECT_EQ(log->Story(), (std::vector<std::string>{"collision-enter", "collision-stay"}));
}

INSTANTIATE_TEST_SUITE_P(Rides, CarriedRides,
                         ::testing::Values(RideCase{"up_120fps", {0, 2}, 1 / 120.0f},
                                           RideCase{"down_120fps", {0, -2}, 1 / 120.0f},
                                           RideCase{"sideways_120fps", {3, 0}, 1 / 120.0f},
                                           RideCase{"diagonal_50fps", {2, 1.5f}, 0.02f},
                                           RideCase{"up_30fps", {0, 1.5f}, 1 / 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace embers::test
