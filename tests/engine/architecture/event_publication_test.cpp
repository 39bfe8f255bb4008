// Delivery order, nesting, and subscribing or unsubscribing while a publication runs.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/engine/architecture/test_architectures.hpp"

namespace {

using app_test::EventArchitecture;
using app_test::Ping;
using app_test::Pong;

// All tests here share one singleton bus. The reset drops its handlers, which matters because they
// capture the fixture and locals of the test that subscribed them.
class EventPublication : public ::testing::Test {
protected:
    void SetUp() override { EventArchitecture::ResetInstanceForTesting(); }
    void TearDown() override { EventArchitecture::ResetInstanceForTesting(); }

    EventArchitecture& Bus() { return EventArchitecture::Interface(); }
    // A handler that records its name and the value it received.
    auto Record(std::string name) {
        // The name is captured by value because the handler outlives this call; the trace is
        // reached through the fixture.
        return [this, name](const Ping& ping) { trace.push_back(name + std::to_string(ping.value)); };
    }

    std::vector<std::string> trace;
};

TEST_F(EventPublication, DeliversTheValueToEveryHandlerInSubscriptionOrder) {
    // The returned handle is discarded, yet the handler stays subscribed: letting go of a handle
    // does not end the subscription.
    Bus().Subscribe<Ping>(Record("a"));
    Bus().Subscribe<Ping>(Record("b"));
    Bus().Subscribe<Ping>(Record("c"));

    Bus().Publish(Ping{7});
    EXPECT_EQ(trace, (std::vector<std::string>{"a7", "b7", "c7"}));

    Bus().Publish(Ping{8});
    EXPECT_EQ(trace, (std::vector<std::string>{"a7", "b7", "c7", "a8", "b8", "c8"}));
}

// Two types without handlers, used by this test alone: one is first published after Ping has a
// handler, the other before.
struct NeverSubscribed {};
struct PublishedBeforeAnySubscription {};

TEST_F(EventPublication, PublishingATypeWithoutHandlersReachesNoHandlerOfAnotherType) {
    // Publishing first gives this type an id below the one subscribed next, so its empty slot lies
    // inside the channel table.
    Bus().Publish(PublishedBeforeAnySubscription{});
    Bus().Subscribe<Ping>(Record("ping"));

    Bus().Publish(PublishedBeforeAnySubscription{});
    Bus().Publish(NeverSubscribed{});
    Bus().Publish(Pong{1});
    EXPECT_TRUE(trace.empty());
    // Asking for the count of a type without handlers gives 0.
    EXPECT_EQ(Bus().SubscriberCount<Pong>(), 0u);

    Bus().Publish(Ping{2});
    EXPECT_EQ(trace, (std::vector<std::string>{"ping2"}));
}

TEST_F(EventPublication, NestedPublicationOfAnotherTypeCompletesBeforeTheNextOuterHandler) {
    Bus().Subscribe<Ping>([&](const Ping&) {
        trace.push_back("ping first");
        Bus().Publish(Pong{});
    });
    Bus().Subscribe<Ping>([&](const Ping&) { trace.push_back("ping second"); });
    Bus().Subscribe<Pong>([&](const Pong&) { trace.push_back("pong"); });

    Bus().Publish(Ping{});

    // The Pong handler was subscribed last but runs second, because the nested publication
    // finishes inside the first Ping handler.
    EXPECT_EQ(trace, (std::vector<std::string>{"ping first", "pong", "ping second"}));
}

TEST_F(EventPublication, NestedPublicationOfTheSameTypeCompletesInsideTheOuterOne) {
    Bus().Subscribe<Ping>([&](const Ping& ping) {
        trace.push_back("a" + std::to_string(ping.value));
        // The countdown to 0 ends the recursion.
        if (ping.value > 0) Bus().Publish(Ping{ping.value - 1});
    });
    Bus().Subscribe<Ping>(Record("b"));

    Bus().Publish(Ping{2});

    // Each "a" publishes the next lower value before its own publication gets to "b". So a2, a1,
    // a0 run on the way in, and b0, b1, b2 on the way out.
    EXPECT_EQ(trace, (std::vector<std::string>{"a2", "a1", "a0", "b0", "b1", "b2"}));
}

TEST_F(EventPublication, AHandlerSubscribedDuringAPublicationIsCalledFromTheNextOneOn) {
    bool subscribed = false;
    Bus().Subscribe<Ping>([&](const Ping& ping) {
        trace.push_back("first" + std::to_string(ping.value));
        // Subscribes once only; otherwise the second publication would add another "late" handler.
        if (!subscribed) {
            subscribed = true;
            Bus().Subscribe<Ping>(Record("late"));
        }
    });

    Bus().Publish(Ping{1});
    EXPECT_EQ(trace, (std::vector<std::string>{"first1"}));

    Bus().Publish(Ping{2});
    EXPECT_EQ(trace, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST_F(EventPublication, ANestedPublicationStartedAfterASubscriptionReachesTheNewHandler) {
    // The receivers are fixed per publication: the inner one starts after "late" subscribed.
    Bus().Subscribe<Ping>([&](const Ping& ping) {
        trace.push_back("first" + std::to_string(ping.value));
        // Only the outer value 1 takes this branch, so the inner publication of 0 neither
        // subscribes again nor recurses.
        if (ping.value == 1) {
            Bus().Subscribe<Ping>(Record("late"));
            Bus().Publish(Ping{0});
        }
    });

    Bus().Publish(Ping{1});

    // There is no "late1", as the outer publication had fixed its receivers before "late" existed.
    EXPECT_EQ(trace, (std::vector<std::string>{"first1", "first0", "late0"}));
}

// Three handlers x, y, z; y ends one subscription during the first publication, then records itself.
struct UnsubscribeCase {
    const char* ended;
    std::vector<std::string> firstPublication;
    std::vector<std::string> secondPublication;
};

class UnsubscribeDuringPublication : public EventPublication,
                                     public ::testing::WithParamInterface<UnsubscribeCase> {};

TEST_P(UnsubscribeDuringPublication, SkipsTheEndedHandlerFromThatMomentOn) {
    const UnsubscribeCase& c = GetParam();
    // The handler of y captures this map by reference and looks up the handle only when it runs.
    // By then all three handles are stored, including its own.
    std::map<std::string, engine::Subscription> handles;
    bool ended = false;
    handles["x"] = Bus().Subscribe<Ping>(Record("x"));
    // The name is a string owned by the closure, so reading it after the subscription has ended
    // checks that the running handler is still intact.
    handles["y"] = Bus().Subscribe<Ping>([&, name = std::string("y")](const Ping& ping) {
        if (!ended) {
            ended = true;
            handles[c.ended].Unsubscribe();
        }
        // Uses its own captures after possibly ending its own subscription: they must still exist.
        trace.push_back(name + std::to_string(ping.value));
    });
    handles["z"] = Bus().Subscribe<Ping>(Record("z"));

    Bus().Publish(Ping{1});
    EXPECT_EQ(trace, c.firstPublication);
    trace.clear();
    Bus().Publish(Ping{2});
    EXPECT_EQ(trace, c.secondPublication);
    // One of the three is gone whichever case ran, and it no longer counts as a subscriber.
    EXPECT_EQ(Bus().SubscriberCount<Ping>(), 2u);
}

// Ending x shows only in the second publication, since x had its turn already. Ending z takes away
// its turn in the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsubscribeDuringPublication,
    ::testing::Values(UnsubscribeCase{"x", {"x1", "y1", "z1"}, {"y2", "z2"}},  // already ran
                      UnsubscribeCase{"y", {"x1", "y1", "z1"}, {"x2", "z2"}},  // itself, while running
                      UnsubscribeCase{"z", {"x1", "y1"}, {"x2", "y2"}}),       // not yet run
    [](const auto& info) { return std::string("ends_") + info.param.ended; });

TEST_F(EventPublication, RemovalsInsideANestedPublicationDoNotShiftTheOuterOne) {
    std::vector<engine::Subscription> handles;
    // Tells the outer publication (0) from the nested one (1) in the trace and keeps the nesting
    // to a single level.
    int depth = 0;
    handles.push_back(
        Bus().Subscribe<Ping>([&](const Ping&) { trace.push_back("h1/" + std::to_string(depth)); }));
    handles.push_back(Bus().Subscribe<Ping>([&](const Ping&) {
        trace.push_back("h2/" + std::to_string(depth));
        if (depth == 0) {
            ++depth;
            Bus().Publish(Ping{});
            --depth;
        }
    }));
    handles.push_back(Bus().Subscribe<Ping>([&](const Ping&) {
        trace.push_back("h3/" + std::to_string(depth));
        // Ends a handler before the outer publication's position.
        if (depth == 1) handles[0].Unsubscribe();
    }));
    handles.push_back(
        Bus().Subscribe<Ping>([&](const Ping&) { trace.push_back("h4/" + std::to_string(depth)); }));

    Bus().Publish(Ping{});
    // h2 at depth 0 starts the nested run, in which h3 ends h1. The outer run stands at h2, one
    // place after h1, and must still go on to h3/0; if the list closed up at once, the next
    // position would hold h4 and h3/0 would be lost.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"h1/0", "h2/0", "h1/1", "h2/1", "h3/1", "h4/1", "h3/0", "h4/0"}));

    trace.clear();
    Bus().Publish(Ping{});
    // h1 is gone at both depths. h3 calls Unsubscribe on the same ended handle again, and the
    // other handlers are unaffected.
    EXPECT_EQ(trace, (std::vector<std::string>{"h2/0", "h2/1", "h3/1", "h4/1", "h3/0", "h4/0"}));
}

TEST_F(EventPublication, OrderSurvivesRemovalsAndAdditionsDuringAPublication) {
    std::vector<engine::Subscription> handles;
    bool changed = false;
    handles.push_back(Bus().Subscribe<Ping>([&](const Ping& ping) {
        trace.push_back("a" + std::to_string(ping.value));
        if (!changed) {
            changed = true;
            // Index 1 is the handler "b", stored before the first publication starts and next in
            // turn when this line runs.
            handles[1].Unsubscribe();
            Bus().Subscribe<Ping>(Record("d"));
            Bus().Subscribe<Ping>(Record("e"));
        }
    }));
    handles.push_back(Bus().Subscribe<Ping>(Record("b")));
    handles.push_back(Bus().Subscribe<Ping>(Record("c")));

    Bus().Publish(Ping{1});
    Bus().Publish(Ping{2});

    // In the first publication b is skipped, and d and e are too new to be called. In the second,
    // c keeps its place ahead of d and e, so neither newcomer takes over the slot that b left.
    EXPECT_EQ(trace, (std::vector<std::string>{"a1", "c1", "a2", "c2", "d2", "e2"}));
}

}  // namespace
