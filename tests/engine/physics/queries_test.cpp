/*
 * Checks circle and ray queries against boxes at known coordinates. Each test gets a freshly built
 * copy of the fixture's scene, and layer masks, the trigger flag and plain distances decide which
 * owner it expects back. Moving or resizing a fixture box therefore changes the right answers. The
 * first tests query without stepping the world at all, while the last one moves, reparents and
 * switches objects between queries and steps only near its end.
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
    // Box needs the base's world, which is constructed before this body runs. The crate covers x
    // 0.3 to 1.3 and the zone x -0.5 to 0.5, both from y 0 to 1.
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
    // The circle reaches down to y = -0.05, just into the ground. The last argument leaves out
    // triggers, or the zone around the centre would be nearer.
    auto tile = Physics2D::OverlapCircle(center, 0.25f, 1u << tileLayer, false);
    ASSERT_TRUE(tile);
    EXPECT_EQ(&tile->collider->Owner(), ground);

    // The crate's left side is 0.3 from the centre: a radius of 0.4 reaches it, 0.25 would not.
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
    // The circle's lowest point is 0.2 - 0.25 = -0.05, which bounds the hit from below. A point
    // exactly on the top, at y = 0, would floor to the cell above.
    EXPECT_LT(ground_hit->point.y, 0) << "inside the ground, so its cell is the ground's cell";
    EXPECT_GT(ground_hit->point.y, -0.05f - 1e-4f);
    EXPECT_NEAR(ground_hit->point.x, 0.3f, 1e-4f);
    EXPECT_EQ(std::floor(ground_hit->point.y), -1);
}

TEST_F(Queries, DisabledCollidersAreNotFound) {
    // No step runs between a switch and its query, so each must show at once.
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

    // A length of 4 ends at y = 1, still 1 above the ground.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 4, engine::layers::Mask({"Tile"}))) << "too short";
    // At y = 0.5 the ray clears the ground and meets the crate's right side at x = 1.3.
    auto crateHit = Physics2D::Raycast({5, 0.5f}, {-1, 0}, 10);
    ASSERT_TRUE(crateHit);
    EXPECT_EQ(&crateHit->collider->Owner(), crate);
}

// Queries between steps see every body where code left its object: moved itself, with an ancestor, under
// another parent, on another layer; a body that left in mid-move is gone, and one that joins in its
// place is where its own object is.
TEST_F(Queries, SeeEveryBodyWhereCodeLeftItsObject) {
    const unsigned all = engine::layers::Mask({"Default", "Tile"});
    auto holder = [&](Vec2 at, unsigned mask) -> engine::SceneObject* {
        auto hit = Physics2D::OverlapCircle(at, 0.1f, mask, false);
        return hit ? &hit->collider->Owner() : nullptr;
    };
    auto* rig = world.CreateObject("rig");
    auto* arm = Box("arm", {20, 0}, {0.5f, 0.5f});
    arm->SetParent(rig);
    auto* post = Box("post", {30, 0}, {0.5f, 0.5f});
    auto* mover = Box("mover", {40, 0}, {0.5f, 0.5f});
    Settle();

    mover->SetPosition({41, 0, 0});
    EXPECT_EQ(holder({41, 0}, all), mover);
    EXPECT_EQ(holder({40, 0}, all), nullptr);

    rig->SetPosition({0, 5, 0});
    EXPECT_EQ(holder({20, 5}, all), arm) << "the arm went with its rig";

    // Passing false keeps the local position (20, 0), so under the post at x = 30 the arm stands
    // at x = 50.
    arm->SetParent(post, false);
    EXPECT_EQ(holder({50, 0}, all), arm) << "its place under the post";

    post->SetLayer(tileLayer);
    EXPECT_EQ(holder({30, 0}, engine::layers::Mask({"Default"})), nullptr);
    EXPECT_EQ(holder({30, 0}, 1u << tileLayer), post);
    EXPECT_EQ(holder({50, 0}, all), arm) << "a layer is the object's own, not its children's";

    mover->SetPosition({42, 0, 0});
    // Switched off before any query has seen the move to 42, so neither the new place nor the old
    // may hold it.
    mover->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(holder({42, 0}, all), nullptr);
    EXPECT_EQ(holder({41, 0}, all), nullptr);
    auto* newcomer = Box("newcomer", {60, 0}, {0.5f, 0.5f});
    newcomer->SetPosition({61, 0, 0});
    EXPECT_EQ(holder({61, 0}, all), newcomer);
    mover->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(holder({42, 0}, all), mover);

    Steps(1);
    // The rig has no children by now, so moving it must shift nothing.
    rig->SetPosition({0, 0, 0});
    EXPECT_EQ(holder({50, 0}, all), arm) << "no longer the rig's";
    EXPECT_EQ(holder({61, 0}, all), newcomer);
    EXPECT_EQ(holder({42, 0}, all), mover);
}

}  // namespace
}  // namespace embers::test
