// Physics steps of steady play allocate nothing: contacts that go on, a collider switched off and on
// again (a blinking block), a platform moved by code carrying its rider.

#include <gtest/gtest.h>

#include "engine/physics/physics2d.hpp"
#include "tests/engine/physics/contact_journal.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace embers::test {
namespace {

// Counts without keeping anything, unlike a journal.
class StayCounter : public engine::Behaviour {
public:
    int stays = 0;
    void OnCollisionStay(const engine::Collision&) override { ++stays; }
};

class SteadySteps : public PhysicsScenario {};

TEST_F(SteadySteps, AllocateNothingOnceWarm) {
    Box("floor", {0, -0.5f}, {20, 1});
    engine::SceneObject* crate = Box("crate", {-3, 0.5f}, {1, 1}, engine::BodyType::Dynamic);
    engine::SceneObject* blinker = Box("blinker", {3, 0.5f}, {1, 1});
    engine::SceneObject* platform = Box("platform", {0, 2}, {3, 0.5f});
    engine::SceneObject* rider = Box("rider", {0, 2.85f}, {0.6f, 1.2f}, engine::BodyType::Dynamic);
    auto* crateStays = crate->AddComponent<StayCounter>();
    auto* riderStays = rider->AddComponent<StayCounter>();
    auto* blink = blinker->GetComponent<engine::BoxCollider>();
    float direction = 1;
    auto frame = [&](int i) {
        if (i % 10 == 0) blink->SetEnabled(!blink->Enabled());
        if (i % 100 == 0) direction = -direction;
        engine::Vec2 d{0.02f * direction, 0.01f * direction};
        platform->Translate({d.x, d.y, 0});
        engine::Physics2D::Carry(*rider, d, platform);
        Steps(1);
    };
    Settle();
    for (int i = 0; i < 400; ++i)
        frame(i);  // every list has reached its size
    const long before = AllocationCount();
    for (int i = 0; i < 400; ++i)
        frame(i);
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GT(crateStays->stays, 700) << "the contacts went on";
    EXPECT_GT(riderStays->stays, 700) << "and the ride";
}

}  // namespace
}  // namespace embers::test
