/*
 * Checks how the player's state and the achievements are written to testsave.json and read back.
 * Tests fill the two models, save them, and compare either the exact text of the file or the
 * record that Load returns. Others put a damaged file or a blocked path in the way first, and
 * check the log lines and what is left on disk. The architecture and the data folder are shared by
 * the whole process, so the fixture points both at fresh ones before it fetches the models.
 */
#include <gtest/gtest.h>

#include "engine/storage/data_folder.hpp"
#include "game/achievements/load_system.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

class LoadSystemTest : public ::testing::Test {
protected:
    // The reset has to come first: the two model pointers are taken from the instance that
    // Interface() gives afterwards. The data member is already constructed when this body runs, so
    // its path can be used.
    LoadSystemTest() {
        GameRootArchitecture::ResetInstanceForTesting();
        engine::storage::SetDataFolder(data.Path());
        player = GameRootArchitecture::Interface().GetModel<PlayerState>();
        achievements = GameRootArchitecture::Interface().GetModel<AchievementAppModel>();
    }
    ~LoadSystemTest() override { GameRootArchitecture::ResetInstanceForTesting(); }

    std::string SaveText() const { return data.Read("testsave.json"); }

    TempDir data;
    // Both models belong to the architecture; tests change them through these pointers and never
    // delete them.
    PlayerState* player = nullptr;
    AchievementAppModel* achievements = nullptr;
};

TEST_F(LoadSystemTest, AFreshStartFindsNoFileAndTheFirstSaveIsEmpty) {
    LogCapture log;
    EXPECT_FALSE(LoadSystem::Load());
    EXPECT_EQ(log.Count("未找到文件"), 1);
    LoadSystem::Save(*player, *achievements);
    // The whole text is compared, which fixes the order of the fields and shows that empty
    // collections are written as empty lists rather than left out.
    EXPECT_EQ(
        SaveText(),
        R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":[],"values":[]},"AchievementList":[],"scene":""})");
    EXPECT_EQ(log.Count("存储前检查backpack内部情况:0"), 1);
}

TEST_F(LoadSystemTest, TheDeathSaveAfterTheFirstFirewoodHoldsTheLevelsState) {
    // A count of 0 is still an entry: the key is saved with value 0, not skipped. The two keys
    // come out in the order in which they were added here.
    player->GetBackPack()["firewood"] = 0;
    player->GetBackPack()["彼岸的花火"] = 1;
    player->SetScene("Level1");
    achievements->GetEventFrequencyDict()["Collect:firewood"] = 1;
    achievements->GetAchievementList().push_back("FirstHealthAdd");
    LoadSystem::Save(*player, *achievements);
    EXPECT_EQ(
        SaveText(),
        R"({"backpack":{"keys":["firewood","彼岸的花火"],"values":[0,1]},"EventDict":{"keys":["Collect:firewood"],)"
        R"("values":[1]},"AchievementList":["FirstHealthAdd"],"scene":"Level1"})");
    // Reads the same file back, so the test covers the round trip as well as the text.
    auto record = LoadSystem::Load();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->backpack.ToDictionary().size(), 2u);
    EXPECT_EQ(record->EventDict.ToDictionary().find("Collect:firewood")->second, 1);
    EXPECT_EQ(record->AchievementList, (std::vector<std::string>{"FirstHealthAdd"}));
    EXPECT_EQ(record->scene, "Level1");

    std::string first = SaveText();
    LoadSystem::Save(*player, *achievements);
    EXPECT_EQ(SaveText(), first) << "two saves in a row leave the same content";
}

TEST_F(LoadSystemTest, SaveAchievementDropsTheBackpackAndTheScene) {
    player->GetBackPack()["firewood"] = 3;
    player->SetScene("Level2");
    achievements->GetAchievementList().push_back("彼岸的花火");
    // The player holds three firewood and stands in Level2 at this point, yet neither reaches the
    // file; only the achievement does.
    LoadSystem::SaveAchievement(*player, *achievements);
    auto record = LoadSystem::Load();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->backpack.keys.empty());
    EXPECT_EQ(record->scene, "");
    EXPECT_EQ(record->AchievementList, (std::vector<std::string>{"彼岸的花火"}));
}

TEST_F(LoadSystemTest, KeyOrderInTheFileIsFirstInsertionAndARepeatedKeyOverwrites) {
    SerializableDictionary d;
    // Pairs are taken in order: b=1, a=2, then b=3 overwrites the first value but keeps b's place
    // in front. The map is therefore b=3, a=2, and turning it back gives the keys b, a without the
    // repeat.
    d.keys = {"b", "a", "b"};
    d.values = {1, 2, 3};
    auto map = d.ToDictionary();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, "b");
    EXPECT_EQ(map.find("b")->second, 3);
    SerializableDictionary back(map);
    EXPECT_EQ(back.keys, (std::vector<std::string>{"b", "a"}));
}

TEST_F(LoadSystemTest, AnUnreadableSaveIsKeptAsideAndTreatedAsNone) {
    // The text breaks off inside the scene string, so the document as a whole cannot be parsed
    // even though its backpack part is complete.
    const std::string corrupt = R"({"backpack": {"keys": ["firewood"], "values": [1]}, "scene": "Lev)";
    data.Write("testsave.json", corrupt);
    LogCapture log;
    EXPECT_FALSE(LoadSystem::Load());
    EXPECT_EQ(log.Count("testsave.json is not a valid save"), 1);
    EXPECT_EQ(data.Read("testsave.json.bad"), corrupt) << "the damaged file is kept for recovery";
    // The damaged file was moved, not copied, so the save's own name is free again.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "testsave.json"));
}

TEST_F(LoadSystemTest, BadFieldsInsideAReadableSaveAreReadAsEmptyWithAWarning) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // Each case has one bad field beside a sound scene, to show that a bad field does not cost the
    // rest of the save. In the first, three keys meet two values: a=1 and b=2 are kept and c is
    // dropped. In the last, the key is a number where a string is needed.
    const Case cases[] = {
        {R"({"backpack": {"keys": ["a", "b", "c"], "values": [1, 2]}, "scene": "Level2"})",
         "the first 2 are used"},
        {R"({"backpack": [1, 2], "scene": "Level2"})", "\"backpack\" is not a list"},
        {R"({"AchievementList": "FirstHealthAdd", "scene": "Level2"})", "\"AchievementList\" is not a list"},
        {R"({"EventDict": {"keys": [1], "values": [1]}, "scene": "Level2"})", "\"EventDict\" is not a list"},
    };
    for (const Case& c : cases) {
        data.Write("testsave.json", c.json);
        // A new capture for each case, so a warning from an earlier one cannot be counted again.
        LogCapture log;
        auto record = LoadSystem::Load();
        ASSERT_TRUE(record) << c.json;
        EXPECT_EQ(record->scene, "Level2") << "the sound fields are still read";
        EXPECT_EQ(log.Count(c.warning), 1) << c.json;
    }
    data.Write("testsave.json", R"({"backpack": {"keys": ["a", "b", "c"], "values": [1, 2]}})");
    EXPECT_EQ(LoadSystem::Load()->backpack.ToDictionary().size(), 2u);
    // A scene of the wrong type gives a record with an empty scene, not a failed load.
    data.Write("testsave.json", R"({"scene": 5})");
    EXPECT_EQ(LoadSystem::Load()->scene, "");
}

TEST_F(LoadSystemTest, AnUnwritableDataFolderLogsOneErrorPerWriteAndTheGameGoesOn) {
    // A data folder below a plain file can never be created, even for root.
    data.Write("not-a-folder", "x");
    engine::storage::SetDataFolder(data.Path() / "not-a-folder" / "saves");
    LogCapture log;
    LoadSystem::Save(*player, *achievements);
    LoadSystem::Save(*player, *achievements);
    // Two saves give two errors: a repeated failure is reported again and not silenced after the
    // first.
    EXPECT_EQ(log.Count("save: cannot write"), 2);
    EXPECT_FALSE(LoadSystem::Load());
}

TEST_F(LoadSystemTest, ADataFolderDeletedWhileTheGameRunsIsCreatedAgainByTheNextSave) {
    LoadSystem::Save(*player, *achievements);
    player->SetScene("Level2");
    // The second round deletes a folder that a save had created again, so the recovery is shown to
    // work more than once. The scene set above must come back each time, which shows that the
    // state in memory is written in full.
    for (int i = 0; i < 2; ++i) {
        std::filesystem::remove_all(data.Path());
        LogCapture log;
        LoadSystem::Save(*player, *achievements);
        EXPECT_EQ(log.Count("save: cannot"), 0);
        ASSERT_TRUE(LoadSystem::Load());
        EXPECT_EQ(LoadSystem::Load()->scene, "Level2");
    }
}

TEST_F(LoadSystemTest, AFailedRenameLeavesTheOldSaveWhole) {
    // A folder where the save should be makes the final rename fail, as a full disk or a crash between
    // writing and replacing would; the write must not have touched anything else.
    std::filesystem::create_directories(data.Path() / "testsave.json" / "blocker");
    LogCapture log;
    LoadSystem::Save(*player, *achievements);
    // The save is written to testsave.json.tmp and then renamed over the real name. A file cannot
    // be renamed over a folder, so only that last step fails here.
    EXPECT_EQ(log.Count("save: cannot replace"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(data.Path() / "testsave.json"));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "testsave.json.tmp"))
        << "no temporary file is left behind";
}

}  // namespace
}  // namespace embers::test
