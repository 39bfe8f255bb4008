/*
 * Drives the command-line parser and the script parser with literal text and compares the fields
 * that come out. Parse adds a program name and turns a failed parse into default options, so the
 * accepting test can read fields directly, while the rejecting test calls the parser itself to see
 * the missing result and its message. The script tests capture the log, because a bad line or an
 * unknown command is reported there and does not stop the run.
 */
#include <gtest/gtest.h>

#include "engine/application/options.hpp"
#include "engine/script/script.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

engine::AppOptions Parse(std::vector<const char*> args, std::string* error = nullptr) {
    // Fills the argv[0] slot, so the first option under test sits at index 1 as on a real command
    // line.
    args.insert(args.begin(), "embers");
    std::string e;
    auto o = engine::ParseOptions(static_cast<int>(args.size()), args.data(), e);
    if (error) *error = e;
    // A failed parse comes back as default options, so without an error pointer it shows only as
    // fields that do not match.
    return o.value_or(engine::AppOptions{});
}

TEST(Options, ParsesTheDocumentedOptions) {
    auto o = Parse({"--headless", "--frames", "300", "--frame-time", "0.02", "--data-dir", "/tmp/d", "--log",
                    "l.txt", "--script", "s.txt", "--scene", "Level1", "--seed", "9"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 300);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(Parse({"--start-level", "Level2"}).startLevel, "Level2");
    EXPECT_EQ(Parse({"--random-input", "7"}).randomInput, 7u);
    EXPECT_TRUE(Parse({"--check-scene", "Start"}).headless) << "the level check never opens a window";
}

TEST(Options, RejectsMalformedCommandLines) {
    // Missing values, non-numbers, numbers out of range, an unknown flag and modes that exclude
    // each other. A frame time of 0 or 2 is refused, while 0.02 passes above.
    const std::vector<std::vector<const char*>> bad = {{"--frames"},
                                                       {"--frames", "ten"},
                                                       {"--frames", "-1"},
                                                       {"--frame-time", "0"},
                                                       {"--frame-time", "2"},
                                                       {"--unknown"},
                                                       {"--seed", "x"},
                                                       {"--random-input", "1.5"},
                                                       {"--random-input"},
                                                       {"--start-level"},
                                                       {"--start-level", "Level1", "--scene", "Level1"},
                                                       {"--gallery", "g", "--start-level", "Level1"}};
    for (const auto& args : bad) {
        std::vector<const char*> full = args;
        full.insert(full.begin(), "embers");
        std::string error;
        EXPECT_FALSE(engine::ParseOptions(static_cast<int>(full.size()), full.data(), error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Script, ParsesLinesSortsByFrameAndReportsMalformedOnes) {
    LogCapture log;
    auto lines = engine::ParseScriptText(
        "# comment\n5 click StartButton  \n2 move 1 0 # right\nbad line\n\n3 quit\n", "s.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].frame, 2);
    EXPECT_EQ(lines[0].command, "move");
    EXPECT_EQ(lines[0].args, "1 0");
    EXPECT_EQ(lines[2].args, "StartButton");
    EXPECT_EQ(log.Count("s.txt:4"), 1);
}

TEST(Script, UnknownCommandsLogAnErrorAndGoOn) {
    LogCapture log;
    engine::ScriptCommands::Instance().Run({0, "teleport", "", 7});
    EXPECT_EQ(log.Count("\"teleport\" is not available"), 1);
}

}  // namespace
}  // namespace embers::test
