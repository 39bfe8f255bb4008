/*
 * Loads input.json from a temporary folder with LoadOrCreateBindings and compares the result with
 * DefaultBindings, which is the baseline in each case. A missing file is created, a partial file
 * is laid over the defaults, and a faulty file is ignored as a whole and left as it was.
 * LogCapture is set up before the load, so that the number of lines logged by the load can be
 * checked too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/input/bindings_file.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

using engine::input::BoundAction;
using engine::input::DefaultBindings;
using engine::input::InputBindings;
using engine::input::LoadOrCreateBindings;

TEST(BindingsFile, WithoutAFileTheDefaultsApplyAndAreWrittenForThePlayer) {
    TempDir dir;
    const auto file = dir.Path() / "input.json";
    LogCapture log;

    EXPECT_EQ(LoadOrCreateBindings(file), DefaultBindings());
    ASSERT_TRUE(std::filesystem::exists(file));
    auto written = nlohmann::json::parse(dir.Read("input.json"));
    // These samples fix the names a player sees in the file; the parse further down compares the
    // complete set of bindings.
    EXPECT_EQ(written["jump"]["keys"], (nlohmann::json{"Space", "K"}));
    EXPECT_EQ(written["move"]["left"]["buttons"], (nlohmann::json{"dpleft"}));
    EXPECT_EQ(written["use"]["buttons"], (nlohmann::json{"x"}));
    EXPECT_EQ(written["dash"]["keys"], (nlohmann::json{"Left Shift", "Right Shift", "L"}));
    EXPECT_EQ(written["dash"]["buttons"], (nlohmann::json{"rightshoulder"}));
    // Parsing the JSON from disk, rather than loading again, shows that the writer and the parser
    // agree on names and layout.
    EXPECT_EQ(engine::input::ParseBindings(written), DefaultBindings())
        << "the written file reads back as written";
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(BindingsFile, AnEditedFileIsAppliedAndWhatItLeavesOutKeepsItsDefault) {
    TempDir dir;
    const auto file = dir.Write("input.json", R"({
        "jump": {"keys": ["Return", "Keypad 0"], "buttons": ["b"]},
        "move": {"left": {"keys": ["Q"]}},
        "stickDeadZone": 0.4
    })");
    LogCapture log;

    InputBindings bindings = LoadOrCreateBindings(file);
    InputBindings expected = DefaultBindings();
    // Both lists of jump are given in the file, so both are replaced. For move.left only the keys
    // are given, so its default buttons have to survive, and only .keys is assigned here.
    expected[BoundAction::Jump] = {{SDLK_RETURN, SDLK_KP_0}, {SDL_CONTROLLER_BUTTON_B}};
    expected[BoundAction::MoveLeft].keys = {SDLK_q};
    expected.stickDeadZone = 0.4f;
    EXPECT_EQ(bindings, expected);
    EXPECT_EQ(log.Lines().size(), 0u);
}

struct BadFileCase {
    const char* text;
    const char* fault;  // a fragment of the one log line
};

TEST(BindingsFile, ABadFileLogsOneLineNamingItAndTheDefaultsApply) {
    // The cases go from text that does not parse, through a wrong root type and unknown names, to
    // values of the wrong type or out of range. A dead zone of 1.5 and one written as a string
    // share one message.
    const BadFileCase cases[] = {
        {"{\"jump\": {\"keys\": [\"Space\"]", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1, 2]", "the file must be an object"},
        {R"({"jump": {"keys": ["Spacebar"]}})", "unknown key \"Spacebar\" in jump.keys"},
        {R"({"use": {"buttons": ["triangle"]}})", "unknown gamepad button \"triangle\" in use.buttons"},
        {R"({"jmup": {"keys": ["Space"]}})", "unknown entry \"jmup\""},
        {R"({"move": {"sideways": {"keys": ["A"]}}})", "unknown direction \"sideways\""},
        {R"({"jump": {"keys": "Space"}})", "jump.keys must be a list of key names"},
        {R"({"jump": {"keys": [32]}})", "jump.keys must be a list of key names"},
        {R"({"jump": {"key": ["Space"]}})", "unknown entry \"key\" in jump"},
        {R"({"stickDeadZone": 1.5})", "stickDeadZone must be a number"},
        {R"({"stickDeadZone": "0.2"})", "stickDeadZone must be a number"},
    };
    // A new folder and a new capture in each pass keep the line count at one per case and stop one
    // case's file from reaching the next.
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir.Write("input.json", c.text);
        LogCapture log;

        EXPECT_EQ(LoadOrCreateBindings(file), DefaultBindings()) << c.text;
        // This has to be an ASSERT, since the lines below read Lines()[0].
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        const std::string& line = log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
        EXPECT_EQ(dir.Read("input.json"), c.text) << "the player's file is not overwritten";
    }
}

}  // namespace
}  // namespace embers::test
