/*
 * Checks circle overlaps and ray casts against a fixed set of three colliders: solid ground, a
 * solid crate and a trigger zone. The fixture builds them in its constructor, and the tests query
 * straight away without running a physics step. Layer masks and the flag that leaves out triggers
 * decide which collider may answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics2d.hpp"
#include "engine/scene/layers.hpp"
#include "tests/engine/physics/contact_journal.hpp"

namespace embers::test {
namespace {

using engine::BodyType;
using engine::Vec2;
namespace Physics2D = engine::Physics2D;

class Queries : public PhysicsScenario {
protected:
    // The zone shares the ground's layer, so a mask alone can't tell them apart; only the trigger
    // flag does.
    Queries() {
        tileLayer = engine::layers::FromName("Tile");
        ground = Box("ground", {0, -0.5f}, {10, 1});  // top at y = 0
        ground->SetLayer(tileLayer);
        crate = Box("crate", {0.8f, 0.5f}, {1, 1});  // on the Default layer, right of the circle
        zone = Box("zone", {0, 0.5f}, {1, 1}, std::nullopt, true);
        zone->SetLayer(tileLayer);
    }
    int tileLayer = 0;
    engine::SceneObject* ground = nullptr;
    engine::SceneObject* crate = nullptr;
    engine::SceneObject* zone = nullptr;
};

TEST_F(Queries, OverlapCircleSearchesOnlyTheLayersOfTheMask) {
    Vec2 center{0, 0.2f};
    auto tile = Physics2D::OverlapCircle(center, 0.25f, 1u << tileLayer, false);
    ASSERT_TRUE(tile);
    EXPECT_EQ(&tile->collider->Owner(), ground);

    // The crate's left edge is at x = 0.8 - 0.5 = 0.3, so a radius of 0.4 reaches it where 0.25
    // would not.
    auto other = Physics2D::OverlapCircle(center, 0.4f, engine::layers::Mask({"Default"}));
    ASSERT_TRUE(other);
    EXPECT_EQ(&other->collider->Owner(), crate);

    EXPECT_FALSE(Physics2D::OverlapCircle(center, 0.25f, engine::layers::Mask({"Enemy", "Player"})));
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 3}, 0.25f, 1u << tileLayer)) << "nothing up in the air";
}

TEST_F(Queries, OverlapCircleGivesTheNearestColliderAndAPointInsideIt) {
    // The zone (a trigger) holds the centre; the ground lies 0.2 below it.
    auto nearest = Physics2D::OverlapCircle({0, 0.2f}, 0.25f, 1u << tileLayer);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(&nearest->collider->Owner(), zone) << "triggers count unless excluded";

    auto ground_hit = Physics2D::OverlapCircle({0.3f, 0.2f}, 0.25f, 1u << tileLayer, false);
    ASSERT_TRUE(ground_hit);
    EXPECT_LT(ground_hit->point.y, 0) << "inside the ground, so its cell is the ground's cell";
    // The circle's lowest point is 0.2 - 0.25 = -0.05, the deepest the reported point may lie.
    EXPECT_GT(ground_hit->point.y, -0.05f - 1e-4f);
    EXPECT_NEAR(ground_hit->point.x, 0.3f, 1e-4f);
    // A point exactly on the surface, y = 0, would floor to cell 0, the empty one above the
    // ground.
    EXPECT_EQ(std::floor(ground_hit->point.y), -1);
}

TEST_F(Queries, DisabledCollidersAreNotFound) {
    // No step runs between the switch and the query, so the change must take effect at once.
    ground->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics2D::OverlapCircle({0.3f, 0.2f}, 0.25f, 1u << tileLayer, false));
    ground->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics2D::OverlapCircle({0.3f, 0.2f}, 0.25f, 1u << tileLayer, false));
}

TEST_F(Queries, ARayStopsAtTheFirstSolidColliderItMeets) {
    auto hit = Physics2D::Raycast({0, 5}, {0, -1}, 10, engine::layers::Mask({"Default", "Tile"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Owner(), ground) << "the trigger zone is passed, the crate is beside the ray";
    EXPECT_NEAR(hit->point.y, 0, 0.02f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-5f);
    EXPECT_NEAR(hit->distance, 5, 0.02f);

    // A length of 4 ends at y = 1, still one unit above the ground.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 4, engine::layers::Mask({"Tile"}))) << "too short";
    auto crateHit = Physics2D::Raycast({5, 0.5f}, {-1, 0}, 10);
    ASSERT_TRUE(crateHit);
    EXPECT_EQ(&crateHit->collider->Owner(), crate);
}

}  // namespace
}  // namespace embers::test
