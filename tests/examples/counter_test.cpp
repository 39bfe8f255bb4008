// The counter demo: its commands and event on their own, its scene clicked in-process, and the program
// run headless from a script.

#include <gtest/gtest.h>

#include <vector>

#include "engine/application/application.hpp"
#include "engine/application/modules.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "examples/counter/counter_architecture.hpp"
#include "examples/counter/counter_commands.hpp"
#include "examples/counter/counter_model.hpp"
#include "examples/counter/counter_types.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

// The architecture is one instance for the whole process, reached through Interface(). It is reset
// on both sides of each test, so a test starts from a count of 0 and leaves no count or subscriber
// behind for the next one.
class CounterDemo : public ::testing::Test {
protected:
    CounterDemo() { counter::CounterArchitecture::ResetInstanceForTesting(); }
    ~CounterDemo() override { counter::CounterArchitecture::ResetInstanceForTesting(); }
    counter::CounterArchitecture& Architecture() { return counter::CounterArchitecture::Interface(); }
};

TEST_F(CounterDemo, CommandsChangeTheModelAndAnnounceItExceptTheOneThatDoesNothing) {
    // Never cleared between steps, so each row below expects the whole history so far and not just
    // the newest event.
    std::vector<int> heard;
    Architecture().Subscribe<counter::CountChangedEvent>(
        [&](const counter::CountChangedEvent& e) { heard.push_back(e.count); });
    counter::CounterModel& model = *Architecture().GetModel<counter::CounterModel>();
    EXPECT_EQ(model.Count(), 0);
    struct Step {
        const char* command;
        int count;
        std::vector<int> heard;
    };
    // The "nothing" row repeats the history of the row before it: had the command sent an event,
    // the list would have grown to four entries. The last row goes from 0 to -1, which pins that
    // the count has no lower limit.
    const Step steps[] = {{"increase", 1, {1}},          {"increase", 2, {1, 2}},
                          {"decrease", 1, {1, 2, 1}},    {"nothing", 1, {1, 2, 1}},
                          {"decrease", 0, {1, 2, 1, 0}}, {"decrease", -1, {1, 2, 1, 0, -1}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        // Copied into a std::string because == on two const char pointers would compare addresses,
        // not text.
        std::string command = step.command;
        if (command == "increase") Architecture().Send(counter::IncreaseCountCommand());
        if (command == "decrease") Architecture().Send(counter::DecreaseCountCommand());
        if (command == "nothing") Architecture().Send(counter::DoNothingCommand());
        EXPECT_EQ(model.Count(), step.count);
        EXPECT_EQ(heard, step.heard);
    }
}

TEST_F(CounterDemo, TheScenesButtonsRaiseAndLowerTheNumberItShows) {
    // Modules and types are registered for the whole process, so the flag keeps a repeated run of
    // this test from registering them twice.
    static bool installed = false;
    if (!installed) {
        installed = true;
        engine::AppOptions options;
        options.headless = true;
        engine::application::InstallModules(options);
        counter::RegisterCounterTypes();
    }
    // The content root is shared by the whole process. The old one is kept here and put back once
    // the world has gone out of scope.
    std::filesystem::path previous = engine::resources::ContentRoot();
    engine::resources::SetContentRoot(std::filesystem::path(EMBERS_SOURCE_DIR) / "examples/counter/content");
    {
        engine::AppOptions options;
        options.headless = true;
        engine::World world;
        engine::application::AttachModules(world, options);
        ASSERT_TRUE(world.Scenes().LoadSceneNow("Counter"));
        world.Step(0.01f);
        engine::Text* shown = world.Find("CountText")->GetComponent<engine::Text>();
        EXPECT_EQ(shown->GetText(), "0");
        // Three raises, one lowering and one click that changes nothing: 0, 1, 2, 3, 2, 2. A step
        // follows each click, so the text is read only after a frame has run.
        for (const char* button : {"AddButton", "AddButton", "AddButton", "SubButton", "NothingButton"}) {
            EXPECT_TRUE(world.Service<engine::UiSystem>().Click(button));
            world.Step(0.01f);
        }
        EXPECT_EQ(shown->GetText(), "2");
        EXPECT_EQ(Architecture().GetModel<counter::CounterModel>()->Count(), 2);
        // Detached while the world still exists; it is destroyed at the end of this block.
        engine::application::DetachModules(world);
    }
    engine::resources::SetContentRoot(previous);
}

TEST_F(CounterDemo, TheProgramRunsHeadlessFromAScript) {
    EmbersProcess program(COUNTER_TEST_BINARY);
    // The test environment points EMBERS_CONTENT_DIR at the game's content; the demo has its own.
    const std::string content = std::string(EMBERS_SOURCE_DIR) + "/examples/counter/content";
    // The count goes 0, 1, 2, stays at 2 for NothingButton, then drops to 1. That makes four count
    // lines, as the idle click prints none.
    EmbersRun run =
        program.Run("2 click AddButton\n4 click AddButton\n6 click NothingButton\n8 click SubButton\n", 12,
                    {"--content", content});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("计数："), 4) << "the start and three changes";
    // The search for the count of 1 starts from this line, because the first AddButton click has
    // already printed the same text earlier. The result must be the very next line, so nothing may
    // be logged between the click and the new count.
    int lowered = run.Find("ui: click SubButton");
    EXPECT_GT(lowered, 0);
    EXPECT_EQ(run.Find("计数：1", lowered), lowered + 1) << "down from 2 to 1";
    EXPECT_EQ(run.Count("[error]"), 0);
    EXPECT_EQ(run.Count("[warning]"), 0);
}

}  // namespace
}  // namespace embers::test
