// The rules every listener list follows while listeners come and go during a dispatch.

#include "engine/core/listener_list.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

// Listeners note their name and the dispatched value ("a1": a heard dispatch 1); each may act once,
// on its first call.
struct Harness {
    using Action = std::function<void(Harness&)>;

    // Keeps the id under the name so that later steps can remove the listener by name; adding a
    // name again overwrites its id. The lambda is mutable because each listener carries its own
    // acted flag.
    void Add(const std::string& name, Action once = {}, int order = 0) {
        ids[name] = list.Add(
            [this, name, once, acted = false](int value) mutable {
                // Noted before the action runs, so "a1" comes ahead of whatever a nested dispatch
                // adds to the trace.
                trace.push_back(name + std::to_string(value));
                if (once && !acted) {
                    // Set before the action is called: an action that dispatches again reaches
                    // this same listener, and would otherwise repeat itself without end.
                    acted = true;
                    once(*this);
                }
            },
            order);
    }
    // The id stays in the map after removal, so a second call passes an id that is no longer in
    // the list. An unknown name throws from at().
    void Remove(const std::string& name) { list.Remove(ids.at(name)); }

    engine::ListenerList<int> list;
    std::map<std::string, engine::ListenerId> ids;
    Trace trace;
};

// One scenario: build fills the list, and the two traces show what a change made during the first
// dispatch does at once and what it does afterwards.
struct DispatchCase {
    const char* name;
    std::function<void(Harness&)> build;
    Trace first;   // heard during Dispatch(1), nested dispatches (10) included
    Trace second;  // heard during Dispatch(2)
};

const DispatchCase kCases[] = {
    {"SelfRemoval",
     [](Harness& h) {
         h.Add("a", [](Harness& h) { h.Remove("a"); });
         h.Add("b");
     },
     {"a1", "b1"},
     {"b2"}},
    {"RemovingTheNextOne",
     [](Harness& h) {
         // "b" is removed before its turn and so is not heard even in the running dispatch.
         h.Add("a", [](Harness& h) { h.Remove("b"); });
         h.Add("b");
         h.Add("c");
     },
     {"a1", "c1"},
     {"a2", "c2"}},
    {"RemovingAnEarlierOne",
     [](Harness& h) {
         h.Add("a");
         h.Add("b", [](Harness& h) { h.Remove("a"); });
         h.Add("c");
     },
     {"a1", "b1", "c1"},
     {"b2", "c2"}},
    {"AddingDuringDispatch",
     [](Harness& h) {
         // A listener added during a dispatch waits for the next one: "d" is missing from the
         // first trace and last in the second.
         h.Add("a", [](Harness& h) { h.Add("d"); });
         h.Add("b");
     },
     {"a1", "b1"},
     {"a2", "b2", "d2"}},
    {"AddingInOrderDuringDispatch",
     [](Harness& h) {
         // Lower orders are called first, and equal ones in the order they were added. "late" is
         // added first but heard last; "early" has to wait for the second dispatch, which it then
         // opens.
         h.Add("late", {}, 1);
         h.Add("a", [](Harness& h) { h.Add("early", {}, -1); });
         h.Add("b");
     },
     {"a1", "b1", "late1"},
     {"early2", "a2", "b2", "late2"}},
    {"NestedDispatchWithRemoval",
     [](Harness& h) {
         // The inner dispatch runs to its end before the outer one goes on: a1, then a10 and b10,
         // then b1. "c" is heard in neither.
         h.Add("a", [](Harness& h) {
             h.Remove("c");
             h.list.Dispatch(10);
         });
         h.Add("b");
         h.Add("c");
     },
     {"a1", "a10", "b10", "b1"},
     {"a2", "b2"}},
    {"NestedDispatchCallsWhatWasAddedBeforeIt",
     [](Harness& h) {
         // "d" was there when the inner dispatch began but not when the outer one did, so d10 is
         // heard and d1 is not.
         h.Add("a", [](Harness& h) {
             h.Add("d");
             h.list.Dispatch(10);
         });
         h.Add("b");
     },
     {"a1", "a10", "b10", "d10", "b1"},
     {"a2", "b2", "d2"}},
    {"ClearingAllDuringDispatch",
     [](Harness& h) {
         h.Add("a", [](Harness& h) { h.list.Clear(); });
         h.Add("b");
     },
     {"a1"},
     {}},
    {"ClearingThenAddingDuringDispatch",
     [](Harness& h) {
         // Clearing drops "b" from the running dispatch, but what is added afterwards survives for
         // the next.
         h.Add("a", [](Harness& h) {
             h.list.Clear();
             h.Add("d");
         });
         h.Add("b");
     },
     {"a1"},
     {"d2"}},
    {"RemovingTwice",
     [](Harness& h) {
         h.Add("a", [](Harness& h) {
             h.Remove("b");
             // Repeating a removal, or passing an id that no listener here has, must leave "a" and
             // "c" untouched.
             h.Remove("b");
             h.list.Remove(12345);
         });
         h.Add("b");
         h.Add("c");
     },
     {"a1", "c1"},
     {"a2", "c2"}},
};

class ListenerListDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(ListenerListDispatch, CallsExactlyTheListenersItShould) {
    const DispatchCase& c = GetParam();
    Harness h;
    c.build(h);

    h.list.Dispatch(1);
    EXPECT_EQ(h.trace, c.first);
    h.trace.clear();
    h.list.Dispatch(2);
    EXPECT_EQ(h.trace, c.second);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListenerListDispatch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListenerList, SizeCountsOnlyTheListenersStillThereAndRemovingOutsideADispatchIsAtOnce) {
    Harness h;
    h.Add("a", [](Harness& h) {
        // Size follows each change at once, even in mid-dispatch: two listeners become one, then
        // two again with "c", although "c" is not called until the next dispatch.
        h.Remove("b");
        EXPECT_EQ(h.list.Size(), 1u);
        h.Add("c");
        EXPECT_EQ(h.list.Size(), 2u);
    });
    h.Add("b");
    h.list.Dispatch(1);
    // Removed between dispatches, which leaves "c" alone.
    h.Remove("a");

    EXPECT_EQ(h.list.Size(), 1u);
    h.trace.clear();
    h.list.Dispatch(2);
    EXPECT_EQ(h.trace, (Trace{"c2"}));
}

TEST(ListenerList, AListenerThatThrowsLeavesTheListWorking) {
    Harness h;
    // Changes the list in both ways before throwing, so the removal and the addition have to be
    // settled although the dispatch is cut short.
    h.Add("a", [](Harness& h) {
        h.Remove("b");
        h.Add("d");
        throw std::runtime_error("listener failed");
    });
    h.Add("b");

    EXPECT_THROW(h.list.Dispatch(1), std::runtime_error);
    h.trace.clear();
    // "a" has used up its action and does not throw again, so this dispatch runs through and hears
    // "d" but not "b".
    h.list.Dispatch(2);
    // Added after the second dispatch, so it is missing from the trace but counted with "a" and
    // "d".
    h.Add("e");

    EXPECT_EQ(h.trace, (Trace{"a2", "d2"}));
    EXPECT_EQ(h.list.Size(), 3u) << "a later addition settles at once, outside a dispatch";
}

}  // namespace
