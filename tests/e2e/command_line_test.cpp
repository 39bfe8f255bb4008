// The real game binary's command line: what it refuses with a failing status, and where a headless run
// keeps its saves.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/embers_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// Both cases must end in status 1 and log their reason exactly once; the first argument labels a
// failed case.
TEST(CommandLineE2E, NothingToRunEndsWithStatusOne) {
    struct Case {
        std::vector<std::string> args;
        const char* logged;
    };
    const Case cases[] = {
        {{"--scene", "NoSuch"}, "scene: cannot load the scene \"NoSuch\""},
        {{"--content", "/nonexistent/embers-content"},
         "the content folder /nonexistent/embers-content does not exist"},
    };
    for (const Case& c : cases) {
        EmbersProcess game;
        EmbersRun run = game.Run("", 20, c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0];
        EXPECT_EQ(run.Count(c.logged), 1) << c.args[0];
    }
}

// HOME, XDG_DATA_HOME and TMPDIR all point into scratch folders, which steers the run away from a
// real save and the real temporary folder and lets the test check whatever it leaves behind.
TEST(CommandLineE2E, AHeadlessRunWithoutADataFolderSavesIntoAFreshOneRemovedAtExit) {
    TempDir home;
    TempDir temporary;
    EmbersProcess game;
    const EmbersProcess::Environment environment{{"HOME", home.Path().string()},
                                                 {"XDG_DATA_HOME", (home.Path() / "data").string()},
                                                 {"TMPDIR", temporary.Path().string()}};
    // With XDG_DATA_HOME set to home/data, this is where a player's own save would lie. It has to
    // exist before the run, or an untouched save would prove nothing.
    std::filesystem::path playerSave = home.Path() / "data" / "embers" / "testsave.json";
    std::filesystem::create_directories(playerSave.parent_path());
    const std::string playersOwn =
        R"({"backpack":{"keys":["firewood"],"values":[2]},"EventDict":{"keys":[],"values":[]},)"
        R"("AchievementList":["FirstHealthAdd"],"scene":"Level1"})";
    {
        // The inner scope closes the stream, so the text is written out before the game starts.
        std::ofstream out(playerSave);
        out << playersOwn;
    }

    EmbersRun run = game.RunArgs({"--headless", "--frames", "20"}, environment);
    EXPECT_EQ(run.exitCode, 0);
    // The save planted above exists, so a file-not-found line shows that the run looked in another
    // folder.
    EXPECT_EQ(run.Count("未找到文件"), 1) << "the player's save is not read";
    EXPECT_EQ(run.Count("save: cannot"), 0) << "the boot's save was written";
    std::ifstream in(playerSave);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, playersOwn) << "the player's save is untouched";
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "the run's own folder is gone";
}

// Three runs share one test: windowed, windowed with --verbose, and headless. The first two use
// the same data folder, since the second must find the first one's log there.
TEST(CommandLineE2E, AWindowedRunKeepsTheTerminalQuietAndLogsEveryLineInTheDataFolder) {
    // SDL's dummy drivers give a window and a sound device without a display or speakers.
    const EmbersProcess::Environment environment{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    EmbersProcess game;
    const std::string data = game.DataDir().string();
    game.Data().Write("testsave.json", "not a save");  // one warning-level line

    EmbersRun quiet = game.RunArgs({"--data-dir", data, "--frames", "30"}, environment);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.Count("[info]"), 0) << "the terminal shows warnings and errors only";
    EXPECT_EQ(quiet.Count("is not a valid save"), 1);
    // Read before the next run, which starts a new embers.log and keeps this one as
    // embers.previous.log; the text held here is compared with that file below.
    const std::string log = game.Data().Read("embers.log");
    EXPECT_NE(log.find("[info] Start场景加载完毕！"), std::string::npos) << "every line reaches the file";
    EXPECT_NE(log.find("is not a valid save"), std::string::npos);

    EmbersRun verbose = game.RunArgs({"--data-dir", data, "--frames", "30", "--verbose"}, environment);
    EXPECT_EQ(verbose.Count("[info] Start场景加载完毕！"), 1);
    EXPECT_EQ(game.Data().Read("embers.previous.log"), log) << "the last run's log is kept beside";

    EmbersRun headless = game.Run("", 30);
    EXPECT_EQ(headless.Count("[info] Start场景加载完毕！"), 1) << "headless runs keep every line";
}

}  // namespace
}  // namespace embers::test
