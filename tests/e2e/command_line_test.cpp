// The real game binary's command line: what it refuses with a failing status, and where a headless run
// keeps its saves.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/embers_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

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

TEST(CommandLineE2E, AHeadlessRunWithoutADataFolderSavesIntoAFreshOneRemovedAtExit) {
    TempDir home;
    TempDir temporary;
    EmbersProcess game;
    const EmbersProcess::Environment environment{{"HOME", home.Path().string()},
                                                 {"XDG_DATA_HOME", (home.Path() / "data").string()},
                                                 {"TMPDIR", temporary.Path().string()}};
    std::filesystem::path playerSave = home.Path() / "data" / "embers" / "testsave.json";
    std::filesystem::create_directories(playerSave.parent_path());
    const std::string playersOwn =
        R"({"backpack":{"keys":["firewood"],"values":[2]},"EventDict":{"keys":[],"values":[]},)"
        R"("AchievementList":["FirstHealthAdd"],"scene":"Level1"})";
    {
        std::ofstream out(playerSave);
        out << playersOwn;
    }

    EmbersRun run = game.RunArgs({"--headless", "--frames", "20"}, environment);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("未找到文件"), 1) << "the player's save is not read";
    EXPECT_EQ(run.Count("save: cannot"), 0) << "the boot's save was written";
    std::ifstream in(playerSave);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, playersOwn) << "the player's save is untouched";
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "the run's own folder is gone";
}

}  // namespace
}  // namespace embers::test
