// Ending subscriptions through their handles, by hand or when a scene object is destroyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.hpp"
#include "tests/engine/architecture/test_architectures.hpp"

namespace {

using app_test::EventArchitecture;
using app_test::Ping;

// Resets the shared architecture on both sides of each test, because the handlers made by Record
// hold a pointer to this fixture and must not be called once it is gone.
class SubscriptionHandle : public ::testing::Test {
protected:
    void SetUp() override { EventArchitecture::ResetInstanceForTesting(); }
    void TearDown() override { EventArchitecture::ResetInstanceForTesting(); }

    // Asks for the instance on each call instead of keeping a reference, since some tests reset
    // the architecture halfway.
    EventArchitecture& Bus() { return EventArchitecture::Interface(); }
    // The name is captured by value because the handler outlives this call. The returned handle
    // may be ignored; the subscription stays.
    engine::Subscription Record(std::string name) {
        return Bus().Subscribe<Ping>([this, name](const Ping&) { trace.push_back(name); });
    }
    std::vector<std::string> PublishAndTake() {
        // Clearing first means the result holds just the handlers heard by this one publication,
        // in the order they were called.
        trace.clear();
        Bus().Publish(Ping{});
        return trace;
    }

    std::vector<std::string> trace;
};

TEST_F(SubscriptionHandle, EndingRemovesOnlyItsOwnHandlerAndRepeatingItDoesNothing) {
    engine::Subscription a = Record("a");
    engine::Subscription b = Record("b");
    Record("c");
    // Taken while the subscription is still alive, so that later a handle which never ended
    // anything itself is used on an ended subscription.
    const engine::Subscription copyOfA = a;

    a.Unsubscribe();
    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"b", "c"}));

    // Neither the repeated call nor the one through the copy may take "b" or "c" with it, hence
    // the count of 2 below.
    a.Unsubscribe();
    copyOfA.Unsubscribe();
    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Bus().SubscriberCount<Ping>(), 2u);

    b.Unsubscribe();
    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"c"}));
}

TEST_F(SubscriptionHandle, DroppingOrDefaultHandlesEndNothing) {
    { engine::Subscription dropped = Record("kept"); }
    // A default handle refers to no subscription, so ending it must leave "kept" alone.
    engine::Subscription{}.Unsubscribe();

    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"kept"}));
}

TEST_F(SubscriptionHandle, AHandleThatOutlivesItsArchitectureDoesNotTouchTheNextOne) {
    engine::Subscription old = Record("old");
    EventArchitecture::ResetInstanceForTesting();
    // The fresh channel numbers its handlers from the start again, so ids alone would collide.
    Record("new");

    old.Unsubscribe();

    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"new"}));
}

// The world is a member, so it is destroyed after TearDown has reset the architecture. Objects
// still tied at that point therefore go after their architecture, the order the last test checks
// on purpose.
class SubscriptionTiedToSceneObject : public SubscriptionHandle {
protected:
    engine::World world;
};

TEST_F(SubscriptionTiedToSceneObject, EndsWhenItsObjectIsDestroyed) {
    engine::SceneObject* listener = world.CreateObject("listener");
    engine::SceneObject* bystander = world.CreateObject("bystander");
    // The temporary handle is gone at the end of this statement, so the tie has to last without
    // it.
    Record("listener").UnsubscribeWhenDestroyed(*listener);
    Record("bystander").UnsubscribeWhenDestroyed(*bystander);
    Record("untied");
    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"listener", "bystander", "untied"}));

    world.Destroy(listener);

    // At once, not only at the end of the frame.
    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"bystander", "untied"}));
    // A whole frame after the destruction must change nothing more.
    world.Step(0.02f);
    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"bystander", "untied"}));
}

TEST_F(SubscriptionTiedToSceneObject, TyingToAnAlreadyDestroyedObjectEndsAtOnce) {
    engine::SceneObject* gone = world.CreateObject("gone");
    world.Destroy(gone);
    // The object was destroyed before the tie is made, so there is no later destruction to wait
    // for and the subscription must end within this call.
    Record("late").UnsubscribeWhenDestroyed(*gone);
    Record("other");

    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"other"}));
}

TEST_F(SubscriptionTiedToSceneObject, EndingByHandFirstThenDestroyingTheObjectIsHarmless) {
    engine::SceneObject* listener = world.CreateObject("listener");
    // Tying returns a handle to the same subscription, which can still be ended by hand.
    engine::Subscription tied = Record("tied").UnsubscribeWhenDestroyed(*listener);
    Record("other");

    tied.Unsubscribe();
    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"other"}));
    world.Destroy(listener);
    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"other"}));
}

TEST_F(SubscriptionTiedToSceneObject, AnObjectDestroyedAfterItsArchitectureIsGoneIsHarmless) {
    engine::SceneObject* listener = world.CreateObject("listener");
    Record("tied").UnsubscribeWhenDestroyed(*listener);
    // The object still carries a tie to the old architecture; destroying it below must not end
    // "fresh" in the new one.
    EventArchitecture::ResetInstanceForTesting();
    Record("fresh");

    world.Destroy(listener);

    EXPECT_EQ(PublishAndTake(), (std::vector<std::string>{"fresh"}));
}

}  // namespace
