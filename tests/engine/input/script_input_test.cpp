/*
 * Runs input scripts against a world and checks what the player hears in each frame.
 * ParseScriptText turns the text into lines with a frame number, ScriptCommands runs each line,
 * and world.Step delivers the result to the recorder. The command registry is a single shared
 * instance, so the fixture registers the input commands before each test and removes them after
 * it.
 */
#include <gtest/gtest.h>

#include "engine/input/player_input.hpp"
#include "engine/input/script_input.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script.hpp"
#include "tests/engine/input/action_recorder.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

using Heard = std::vector<std::string>;
constexpr float kFrame = 1.0f / 120.0f;

class ScriptInputTest : public ::testing::Test {
protected:
    ScriptInputTest() {
        engine::input::RegisterScriptCommands();
        auto* player = world.CreateObject("Player");
        player->AddComponent<engine::PlayerInput>();
        recorder = player->AddComponent<ActionRecorder>();
    }
    ~ScriptInputTest() override { engine::input::UnregisterScriptCommands(); }

    // Runs the script the way the headless runner does: a frame's lines just before that frame. Returns
    // what the player heard in each frame.
    std::vector<Heard> Run(const std::string& script, int frames) {
        std::vector<engine::ScriptLine> lines = engine::ParseScriptText(script, "test.script");
        std::vector<Heard> perFrame;
        // Frames count from 0 in each call, however often the world has been stepped before. A
        // line whose frame is not below the given number of frames is never run.
        for (int frame = 0; frame < frames; ++frame) {
            for (const auto& line : lines) {
                if (line.frame == frame) engine::ScriptCommands::Instance().Run(line);
            }
            world.Step(kFrame);
            perFrame.push_back(recorder->Take());
        }
        return perFrame;
    }

    engine::World world;
    ActionRecorder* recorder;
};

TEST_F(ScriptInputTest, MoveHoldsItsValueUntilTheNextMoveLine) {
    auto heard =
        Run("1 move 1 0\n"
            "4 move -0.5 0.25\n"
            "6 move 0 0\n",
            8);
    // The player hears a move only when the value changes, so the frames between script lines are
    // empty although the value is still held.
    EXPECT_EQ(heard,
              (std::vector<Heard>{{}, {"move(1,0)"}, {}, {}, {"move(-0.5,0.25)"}, {}, {"move(0,0)"}, {}}));
}

TEST_F(ScriptInputTest, JumpUseAndDashAreOnePressEach) {
    auto heard =
        Run("0 jump\n"
            "2 use\n"
            "2 jump\n"
            "3 dash\n",
            5);
    // Two lines for the same frame are heard in script order, use before jump.
    EXPECT_EQ(heard, (std::vector<Heard>{{"jump"}, {}, {"use", "jump"}, {"dash"}, {}}));
}

TEST_F(ScriptInputTest, AMalformedMoveLogsOneErrorAndKeepsTheHeldValue) {
    const char* bad[] = {"", "1", "1 2 3", "right 0", "1 nan", "0x 1"};
    // Sets the held value to (1,0). Run has already taken this move from the recorder, so the
    // checks below see only what a bad line adds.
    Run("0 move 1 0\n", 1);
    for (const char* args : bad) {
        LogCapture log;
        // The line is built by hand and skips the parser, so that even empty arguments reach the
        // command.
        engine::ScriptCommands::Instance().Run({0, "move", args, 1});
        world.Step(kFrame);
        EXPECT_EQ(log.Count("script: move needs two numbers"), 1) << "\"" << args << "\"";
        EXPECT_EQ(recorder->Take(), Heard{}) << "\"" << args << "\"";
        EXPECT_EQ(world.Service<engine::ScriptInput>().Value(), (engine::Vec2{1, 0}));
    }
}

}  // namespace
}  // namespace embers::test
