/*
 * Drives rigid bodies against the fixture map's tile layers and checks what the tile colliders do:
 * contact events and their normals, outlines merged across tiles, overlap queries, and rebuilding
 * after tiles change. The tests share a fixture that creates bodies, attaches contact journals and
 * advances the world in steps of 0.02 seconds. Most of them place their bodies, run one
 * zero-length step, and then take counted steps before reading journals, positions or edge counts.
 * The last two suites run bodies along the floor and the wall at several speeds to show that seams
 * between tiles do not slow them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/layers.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tilemap/tilemap_collider.hpp"
#include "tests/engine/physics/contact_journal.hpp"
#include "tests/engine/tilemap/arena_fixture.hpp"

namespace embers::test {
namespace {

using engine::BodyType;
using engine::Vec2;

// Bodies on the fixture map (see arena_fixture.hpp), away from its own objects (x < 10).
class TileCollision : public ArenaScene {
protected:
    // Rotation is locked and friction is zero, so a box stays upright and sliding does not cost it
    // speed; the running and climbing tests depend on both.
    engine::SceneObject* Body(const std::string& name, Vec2 position, Vec2 size, float gravityScale = 1) {
        engine::SceneObject* o = world.CreateObject(name);
        o->SetPosition({position.x, position.y, 0});
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->SetFixedRotation(true);
        rb->SetGravityScale(gravityScale);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetFriction(0);
        return o;
    }
    // The journal reads the step number through a pointer to the fixture's own counter, so events
    // can be matched to the step they came in.
    ContactJournal* Journal(engine::SceneObject* o) {
        auto* j = o->AddComponent<ContactJournal>();
        j->stepCounter = &steps;
        return j;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the world steps, so an event raised during the first step is stamped
            // 1, not 0.
            ++steps;
            world.Step(0.02f);
        }
    }
    engine::PhysicsWorld& Physics() { return world.Service<engine::PhysicsWorld>(); }
    // The layer must have a collider, since the result is dereferenced unchecked. A test for a
    // layer without one has to ask GetComponent directly.
    engine::TilemapCollider& ColliderOf(const std::string& layer) {
        return *Object(layer)->GetComponent<engine::TilemapCollider>();
    }
    int steps = 0;
};

TEST_F(TileCollision, ABoxOnTheTileFloorBeginsContinuesEveryStepAndEndsWhenLifted) {
    auto* box = Body("box", {20, 0.5f}, {1, 1});
    auto* boxLog = Journal(box);
    auto* groundLog = Journal(Object("Ground"));
    // Stepped directly rather than through Steps, so this zero-length step does not count in
    // steps.
    world.Step(0);
    Steps(20);
    EXPECT_EQ(boxLog->Story(), (std::vector<std::string>{"collision-enter", "collision-stay"}));
    // Of the 20 steps, the first reports the enter and the other 19 report a stay.
    EXPECT_EQ(boxLog->Count("collision-stay"), 19);
    EXPECT_EQ(boxLog->Last("collision-stay")->other, "Ground");
    EXPECT_FLOAT_EQ(boxLog->Last("collision-stay")->normal.y, 1);
    // Both sides hear of the same contact with opposite normals, each pointing towards the
    // listener: up for the box, down for the ground.
    EXPECT_FLOAT_EQ(groundLog->Last("collision-stay")->normal.y, -1) << "the box is on the ground's top";
    EXPECT_EQ(groundLog->Last("collision-stay")->other, "box");
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);

    // Lifts the box's underside to 1.5, well clear of the floor's top at 0, so the exit must come
    // in the very next step.
    box->SetPosition({20, 2, 0});
    Steps(1);
    EXPECT_EQ(boxLog->events.back().what, "collision-exit");
    EXPECT_EQ(groundLog->Last("collision-exit")->other, "box");
    EXPECT_EQ(groundLog->Last("collision-exit")->step, steps);
}

struct TileSideCase {
    const char* name;
    Vec2 position;
    Vec2 velocity;
    const char* layer;
    Vec2 normal;  // as the box hears it
};

class TileSides : public TileCollision, public ::testing::WithParamInterface<TileSideCase> {};

TEST_P(TileSides, NormalsPointFromTheTilesTowardsTheBox) {
    const TileSideCase& c = GetParam();
    // Without gravity the case's velocity alone decides which side of the tiles is hit.
    auto* box = Body("box", c.position, {1, 1}, 0);
    box->GetComponent<engine::Rigidbody2D>()->SetVelocity(c.velocity);
    auto* log = Journal(box);
    world.Step(0);
    // 30 steps are 0.6 seconds, or 1.2 units at speed 2. The longest known gap is the wall's: the
    // box's side starts at 27 and the wall stands at 28, so it arrives after about 25 steps.
    Steps(30);
    auto enter = log->Last("collision-enter");
    ASSERT_TRUE(enter) << c.name;
    EXPECT_EQ(enter->other, c.layer);
    EXPECT_FLOAT_EQ(enter->normal.x, c.normal.x) << c.name;
    EXPECT_FLOAT_EQ(enter->normal.y, c.normal.y) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Arena, TileSides,
    ::testing::Values(TileSideCase{"floor_top", {20, 1}, {0, -2}, "Ground", {0, 1}},
                      TileSideCase{"wall_side", {26.5f, 2}, {2, 0}, "Ground", {-1, 0}},
                      TileSideCase{"platform_bottom", {10, 1.5f}, {0, 2}, "Interactive", {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileCollision, TheCollidersFollowTheOutlineNotTheTileCount) {
    EXPECT_EQ(Physics().ShapeCount(ColliderOf("Ground")), 1) << "floor and wall are one region";
    EXPECT_EQ(Physics().EdgeCount(ColliderOf("Ground")), 8) << "96 tiles, 8 edges";
    EXPECT_EQ(Physics().EdgeCount(ColliderOf("Interactive")), 4);
    EXPECT_EQ(Object("Background")->GetComponent<engine::TilemapCollider>(), nullptr);
}

TEST_F(TileCollision, TheGroundCheckCircleFindsOnlyTheTileLayerAndAPointInItsCell) {
    auto* marker = world.CreateObject("marker");
    marker->SetPosition({20, 0.1f, 0});
    marker->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});
    // Layer filters are bit masks, so the layer's index is shifted into its bit.
    unsigned tile = 1u << engine::layers::FromName("Tile");

    auto hit = engine::Physics2D::OverlapCircle({20, 0.2f}, 0.25f, tile);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Owner(), Object("Ground"))
        << "the marker on the Default layer is not looked at";
    auto* map = Object("Ground")->GetComponent<engine::Tilemap>();
    EXPECT_TRUE(map->HasTile(map->WorldToCell({hit->point.x, hit->point.y, 0})))
        << "the point's cell is a tile";

    // The marker covers y from -0.15 to 0.35 and so contains the circle's centre, while the
    // floor's top is 0.2 away. Both are within the radius of 0.25, and the marker is nearer.
    auto any = engine::Physics2D::OverlapCircle({20, 0.2f}, 0.25f);
    ASSERT_TRUE(any);
    EXPECT_EQ(&any->collider->Owner(), marker) << "with every layer, the nearest";

    auto plank = engine::Physics2D::OverlapCircle({10, 4.1f}, 0.25f, tile);
    ASSERT_TRUE(plank);
    EXPECT_EQ(&plank->collider->Owner(), Object("Interactive"));
    auto* wood = Object("Interactive")->GetComponent<engine::Tilemap>();
    EXPECT_EQ(wood->TileAt(wood->WorldToCell({plank->point.x, plank->point.y, 0}))->name, "wood_plateform_0");
    EXPECT_FALSE(engine::Physics2D::OverlapCircle({2, 0.8f}, 0.2f, tile)) << "decoration has no collider";

    // Deep inside the floor no outline edge is near, but the circle is in solid tiles all the same.
    auto inside = engine::Physics2D::OverlapCircle({20.5f, -1}, 0.2f, tile);
    ASSERT_TRUE(inside);
    EXPECT_EQ(&inside->collider->Owner(), Object("Ground"));
    // A circle wholly inside solid tiles reports its own centre as the point.
    EXPECT_EQ(inside->point, (Vec2{20.5f, -1}));
}

TEST_F(TileCollision, RemovingTilesRemovesTheirCollisionAtTheNextStep) {
    auto* box = Body("box", {20.5f, 0.5f}, {0.8f, 0.8f});
    auto* log = Journal(box);
    world.Step(0);
    Steps(10);
    auto* map = Object("Ground")->GetComponent<engine::Tilemap>();
    // Takes out three columns through both rows of the floor, a gap from x = 19 to 22 that the 0.8
    // wide box cannot rest across.
    for (float y : {-0.5f, -1.5f}) {
        for (float x : {19.5f, 20.5f, 21.5f})
            map->RemoveTile(map->WorldToCell({x, y, 0}));
    }
    // Six tiles are gone already, but the old outline stands until the world steps.
    EXPECT_EQ(Physics().EdgeCount(ColliderOf("Ground")), 8) << "rebuilt once, at the next step";
    Steps(1);
    EXPECT_EQ(Physics().ShapeCount(ColliderOf("Ground")), 2) << "the hole splits the floor";
    // The left part is a plain rectangle with 4 edges; the right part still carries the wall and
    // has 8.
    EXPECT_EQ(Physics().EdgeCount(ColliderOf("Ground")), 12);
    Steps(40);
    EXPECT_LT(box->Position().y, -3) << "the box fell through the hole";
    EXPECT_EQ(log->Story(),
              (std::vector<std::string>{"collision-enter", "collision-stay", "collision-exit"}));

    // The neighbours on both sides are still missing, so the tile stands alone and adds its own 4
    // edges: 12 + 4 = 16.
    map->SetTile(map->WorldToCell({20.5f, -0.5f, 0}), map->GetTile(map->WorldToCell({10.5f, -0.5f, 0})));
    Steps(1);
    EXPECT_EQ(Physics().EdgeCount(ColliderOf("Ground")), 16) << "a tile set back grows a notch";
}

class FloorRuns : public TileCollision, public ::testing::WithParamInterface<float> {};

TEST_P(FloorRuns, ABodyRunningAlongTheFloorKeepsItsSpeedOverEverySeam) {
    const float speed = GetParam();
    // Starts at the resting height, half the box plus a gap of 0.015, so no drop disturbs the
    // first steps.
    auto* runner = Body("runner", {12.5f, 0.45f + 0.015f}, {0.9f, 0.9f});
    auto* rb = runner->GetComponent<engine::Rigidbody2D>();
    world.Step(0);
    float x = runner->Position().x;
    // Set every step, as the player controller sets its velocity every frame. At these speeds the
    // runner's front comes within Box2D's contact distance of a seam between tiles now and then, where
    // a box per tile would stop it.
    for (int i = 0; i < 1000 && x < 26.5f; ++i) {
        // The vertical speed is passed through, so gravity goes on holding the runner to the
        // floor.
        rb->SetVelocity({speed, rb->Velocity().y});
        Steps(1);
        float dx = runner->Position().x - x;
        x = runner->Position().x;
        ASSERT_NEAR(dx, speed * 0.02f, 0.002f) << "step " << i << " at x = " << x;
        ASSERT_NEAR(runner->Position().y, 0.465f, 0.005f) << "step " << i << " at x = " << x;
    }
    // The loop also ends after 1000 steps, so arrival is checked here. The slowest runner covers
    // 0.0434 a step and needs about 323 steps for the 14 units.
    EXPECT_GE(x, 26.5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FloorRuns, ::testing::Values(2.17f, 3.3f, 4.91f, 6.0f));

class WallSlides : public TileCollision, public ::testing::WithParamInterface<float> {};

TEST_P(WallSlides, ABodyRisingAlongTheWallKeepsItsSpeedOverEverySeam) {
    const float speed = GetParam();
    // Box2D keeps touching shapes 0.015 apart (their skins overlap by its slop).
    const float pressed = 28 - 0.45f - 0.015f;
    // No gravity, so the climber's motion comes from the velocity set in the loop.
    auto* climber = Body("climber", {pressed, 0.6f}, {0.9f, 0.9f}, 0);
    auto* rb = climber->GetComponent<engine::Rigidbody2D>();
    world.Step(0);
    float y = climber->Position().y;
    // At these speeds the climber's top comes within Box2D's contact distance of a seam between wall
    // tiles now and then, where a box per tile would stop it.
    for (int i = 0; i < 1000 && y < 7; ++i) {
        rb->SetVelocity({1, speed});  // pressed against the wall while rising
        Steps(1);
        float dy = climber->Position().y - y;
        y = climber->Position().y;
        ASSERT_NEAR(dy, speed * 0.02f, 0.002f) << "step " << i << " at y = " << y;
        ASSERT_NEAR(climber->Position().x, pressed, 0.005f) << "held by the wall";
    }
    // Tells arrival from running out of steps; at 1.04 the 6.4 units take about 308.
    EXPECT_GE(y, 7);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WallSlides, ::testing::Values(1.15f, 1.37f, 1.04f, 1.82f));

}  // namespace
}  // namespace embers::test
