// Frame hooks of one phase: their order, and hooks that come and go while a phase runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace {

using Trace = std::vector<std::string>;

// Checks the order in which World::Step calls the hooks of a phase, and what adding or removing a
// hook in mid-phase does. Traced hooks append their name to one shared vector, so a whole call
// order is compared as one list. AddHook returns an id that RemoveHook takes, and a hook may call
// either on the world that is running it.
class WorldHooks : public ::testing::Test {
protected:
    int Trace(engine::FramePhase phase, const std::string& name, int order = 0) {
        return world.AddHook(
            phase, [this, name] { trace.push_back(name); }, order);
    }

    engine::World world;
    std::vector<std::string> trace;
};

TEST_F(WorldHooks, RunInAscendingOrderThenInTheOrderAdded) {
    Trace(engine::FramePhase::Draw, "late", 10);
    Trace(engine::FramePhase::Draw, "first-of-0");
    Trace(engine::FramePhase::Draw, "early", -5);
    Trace(engine::FramePhase::Draw, "second-of-0");
    // Added last yet expected first: order numbers sort within a phase only, and Input runs before
    // Draw.
    Trace(engine::FramePhase::Input, "other-phase");

    world.Step(0.02f);

    EXPECT_EQ(trace, (std::vector<std::string>{"other-phase", "early", "first-of-0", "second-of-0", "late"}));
}

TEST_F(WorldHooks, AHookRemovedByAnEarlierHookOfTheSamePhaseDoesNotRun) {
    // Captured by reference, since the id exists only after the removing hook has been added. The
    // second Step removes the same id again, which must leave "last" untouched.
    int victim = 0;
    world.AddHook(engine::FramePhase::Draw, [&] { world.RemoveHook(victim); });
    victim = Trace(engine::FramePhase::Draw, "victim");
    Trace(engine::FramePhase::Draw, "last");

    world.Step(0.02f);
    world.Step(0.02f);

    EXPECT_EQ(trace, (std::vector<std::string>{"last", "last"}));
}

TEST_F(WorldHooks, AHookAddedDuringItsPhaseRunsFromTheNextFrameInItsOrder) {
    bool added = false;
    world.AddHook(engine::FramePhase::Draw, [&] {
        trace.push_back("adder");
        if (!added) {
            added = true;
            // Order -1 sorts before the running hook's 0, so the new hook's place has already
            // passed in this frame.
            Trace(engine::FramePhase::Draw, "new-early", -1);
        }
    });

    world.Step(0.02f);
    world.Step(0.02f);

    EXPECT_EQ(trace, (std::vector<std::string>{"adder", "new-early", "adder"}));
}

TEST_F(WorldHooks, RunningHooksAllocatesNothingOnceTheyAreSettled) {
    long calls = 0;
    for (engine::FramePhase phase : {engine::FramePhase::Input, engine::FramePhase::FixedStep,
                                     engine::FramePhase::AfterUpdate, engine::FramePhase::Draw}) {
        for (int i = 0; i < 3; ++i)
            world.AddHook(
                phase, [&calls] { ++calls; }, i);
    }
    // One frame runs before the count is taken, so first-pass allocations are not charged to the
    // 50 frames after it. In all, 51 frames x 4 phases x 3 hooks make 612 calls.
    world.Step(0.02f);

    const long before = embers::test::AllocationCount();
    for (int frame = 0; frame < 50; ++frame)
        world.Step(0.02f);

    EXPECT_EQ(embers::test::AllocationCount() - before, 0);
    EXPECT_EQ(calls, 51 * 12) << "every hook ran in every frame";
}

}  // namespace
