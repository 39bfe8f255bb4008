// The achievement rules over the counted pick-up events.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/collect_item_command.hpp"
#include "game/core/game_events.hpp"
#include "tests/game/core/game_architecture_fixture.hpp"
#include "tests/support/event_recorder.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using Names = std::vector<std::string>;

// Drives the rules with trigger events and records what they publish. For each publication it also
// notes whether the name was already in the achievement list.
class AchievementRules : public core_test::GameArchitectureTest {
protected:
    void SetUp() override {
        GameArchitectureTest::SetUp();
        // The recorder subscribes through the architecture, so it is made after the base SetUp and
        // dropped before the base TearDown.
        unlocked = std::make_unique<embers::test::EventRecorder<embers::AchievementEvent>>(
            Arch(), [this](const embers::AchievementEvent& event) {
                const auto& list = Achievements().GetAchievementList();
                // Has to be looked up inside the callback: once the test body runs again, the list
                // holds the name whichever of the two steps came first.
                appendedBeforePublication.push_back(
                    std::find(list.begin(), list.end(), event.achievementname) != list.end());
            });
    }
    void TearDown() override {
        unlocked.reset();
        GameArchitectureTest::TearDown();
    }

    // Publishes the event directly, without CollectItemCommand, so these tests exercise the
    // counting and the rules without going through the backpack.
    static void Trigger(const std::string& eventName) {
        Arch().Publish(embers::EventTrigeerEvent{eventName});
    }
    static void PickUp(const std::string& item) { Trigger("Collect:" + item); }
    Names Published() const {
        Names names;
        for (const auto& event : unlocked->Events()) {
            names.push_back(event.achievementname);
        }
        return names;
    }
    // Uses find so that an unknown name reads as 0 without being added; an inserting lookup would
    // alter the very table the tests compare.
    static int CountOf(const std::string& eventName) {
        const auto& frequencies = Achievements().GetEventFrequencyDict();
        auto found = frequencies.find(eventName);
        return found == frequencies.end() ? 0 : found->second;
    }

    std::unique_ptr<embers::test::EventRecorder<embers::AchievementEvent>> unlocked;
    std::vector<bool> appendedBeforePublication;
};

// An item's name without the "Collect:" prefix, and the achievement its first pick-up unlocks.
struct SingleItemCase {
    const char* item;
    const char* achievement;
};

class SingleItemRule : public AchievementRules, public ::testing::WithParamInterface<SingleItemCase> {};

// The count goes 1, 2, 3 over the three pick-ups, while the published names and the list stay at
// the single entry from the first.
TEST_P(SingleItemRule, TheFirstPickUpUnlocksOnceAndLaterPickUpsOnlyCount) {
    const SingleItemCase& c = GetParam();

    PickUp(c.item);
    EXPECT_EQ(Published(), Names{c.achievement});
    EXPECT_EQ(Achievements().GetAchievementList(), Names{c.achievement});
    EXPECT_EQ(appendedBeforePublication, std::vector<bool>{true});
    EXPECT_EQ(CountOf(std::string("Collect:") + c.item), 1);

    PickUp(c.item);
    PickUp(c.item);
    EXPECT_EQ(Published(), Names{c.achievement});
    EXPECT_EQ(Achievements().GetAchievementList(), Names{c.achievement});
    EXPECT_EQ(CountOf(std::string("Collect:") + c.item), 3);
}

// Firewood is the one row whose achievement has a different name from the item; the others unlock
// an achievement named like the item.
INSTANTIATE_TEST_SUITE_P(Rules, SingleItemRule,
                         ::testing::Values(SingleItemCase{"firewood", "FirstHealthAdd"},
                                           SingleItemCase{"彼岸的花火", "彼岸的花火"},
                                           SingleItemCase{"绝境还生的一跃", "绝境还生的一跃"},
                                           SingleItemCase{"四面无光的皇冠", "四面无光的皇冠"},
                                           SingleItemCase{"妄想突破天际的火光", "妄想突破天际的火光"},
                                           SingleItemCase{"想要游泳的小青蛙", "想要游泳的小青蛙"},
                                           SingleItemCase{"小心身后", "小心身后"}));

TEST_F(AchievementRules, EventsOutsideTheCountedNamesChangeNothing) {
    // Near misses of a counted name: an unknown item, a missing prefix, a different case, an extra
    // space, nothing at all and the bare prefix. Matching is exact, and a name that fails it is
    // not even entered in the table.
    for (const char* name :
         {"Collect:stone", "firewood", "Collect:Firewood", "Collect: firewood", "", "Collect:"}) {
        Trigger(name);
    }

    EXPECT_TRUE(Achievements().GetEventFrequencyDict().empty());
    EXPECT_TRUE(Achievements().GetAchievementList().empty());
    EXPECT_TRUE(Published().empty());
}

struct MazeCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* label;
    std::vector<std::string> pickUps;
    Names published;
};

class MazeMapRule : public AchievementRules, public ::testing::WithParamInterface<MazeCase> {};

// The rules run when a counted name is seen for the first time, and the map needs both halves at
// exactly 1 at that moment. After right, right, left the counts are 2 and 1, so nothing unlocks.
// After left, right both are 1 and the map unlocks; further halves neither repeat nor revoke it.
TEST_P(MazeMapRule, NeedsBothHalvesSeenExactlyOnce) {
    for (const std::string& item : GetParam().pickUps) {
        PickUp(item);
    }

    EXPECT_EQ(Published(), GetParam().published);
    EXPECT_EQ(Achievements().GetAchievementList(), GetParam().published);
}

const std::string kRight = "迷宫中的右半块碎片";
const std::string kLeft = "迷宫中的左半块碎片";

INSTANTIATE_TEST_SUITE_P(
    Cases, MazeMapRule,
    ::testing::Values(MazeCase{"left_then_right", {kLeft, kRight}, {"完整的迷宫地图"}},
                      MazeCase{"right_then_left", {kRight, kLeft}, {"完整的迷宫地图"}},
                      MazeCase{"both_then_more", {kLeft, kRight, kLeft, kRight}, {"完整的迷宫地图"}},
                      MazeCase{"right_only", {kRight}, {}},
                      MazeCase{"right_twice_first", {kRight, kRight, kLeft}, {}},
                      MazeCase{"left_twice_first", {kLeft, kLeft, kRight}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AchievementRules, AllRulesAreEvaluatedInTheirOrderAtEachNewName) {
    // Restored from a save: every counted name seen once but the last, and nothing unlocked yet.
    engine::OrderedMap<std::string, int> restored;
    // Listed in the reverse of the rule order, so that the expected result can come from the order
    // of the rules but not from the order of the table.
    for (const char* item : {"小心身后", "想要游泳的小青蛙", "妄想突破天际的火光", "迷宫中的左半块碎片",
                             "迷宫中的右半块碎片", "四面无光的皇冠", "绝境还生的一跃", "彼岸的花火"}) {
        restored[std::string("Collect:") + item] = 1;
    }
    Achievements().SetEventFrequencyDict(restored);

    // One new name is enough to unlock everything that is due. The nine counted names give eight
    // achievements, because the two maze halves share one.
    PickUp("firewood");

    const Names inRuleOrder{"FirstHealthAdd", "彼岸的花火",         "绝境还生的一跃",   "四面无光的皇冠",
                            "完整的迷宫地图", "妄想突破天际的火光", "想要游泳的小青蛙", "小心身后"};
    EXPECT_EQ(Published(), inRuleOrder);
    EXPECT_EQ(Achievements().GetAchievementList(), inRuleOrder);
    // One flag per publication: each of the eight names was in the list before its event went out.
    EXPECT_EQ(appendedBeforePublication, std::vector<bool>(8, true));
}

TEST_F(AchievementRules, RestoredTablesDecideWhatANewNameUnlocks) {
    Achievements().SetEventFrequencyDict(
        {{"Collect:彼岸的花火", 1}, {"Collect:小心身后", 2}, {"Collect:firewood", 1}});
    // Firewood still counts 1, so it is the presence of its achievement in this list that keeps
    // the rule from publishing it a second time.
    Achievements().SetAchievementList({"FirstHealthAdd"});

    // A repeat of a restored name is only counted.
    PickUp("彼岸的花火");
    EXPECT_TRUE(Published().empty());
    EXPECT_EQ(CountOf("Collect:彼岸的花火"), 2);

    // A new name evaluates every rule: the restored firewood is already unlocked, the flower now counts 2
    // and the restored count of 2 never unlocks.
    PickUp("绝境还生的一跃");
    EXPECT_EQ(Published(), Names{"绝境还生的一跃"});
    EXPECT_EQ(Achievements().GetAchievementList(), (Names{"FirstHealthAdd", "绝境还生的一跃"}));
}

TEST_F(AchievementRules, ARestoredOnceCountWithoutItsAchievementUnlocksAtTheNextNewName) {
    // The count says the crown was seen once, yet its achievement is not in the list. Restoring
    // the table does not unlock it; the next new counted name does.
    Achievements().SetEventFrequencyDict({{"Collect:四面无光的皇冠", 1}});

    PickUp("stone");
    EXPECT_TRUE(Published().empty()) << "an uncounted name evaluates nothing";

    PickUp("firewood");
    // The crown follows firewood's achievement because the rules are walked in their own order,
    // even though the crown was in the table first.
    EXPECT_EQ(Published(), (Names{"FirstHealthAdd", "四面无光的皇冠"}));
}

TEST_F(AchievementRules, NewNamesAreAddedToTheTableInOrderOfFirstSight) {
    PickUp("小心身后");
    PickUp("firewood");
    PickUp("小心身后");
    PickUp(kLeft);

    // Copied into a vector so that the comparison covers order as well as counts. The second
    // sighting of the first name raises it to 2 and leaves it in front.
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [name, count] : Achievements().GetEventFrequencyDict()) {
        entries.emplace_back(name, count);
    }
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{
                           {"Collect:小心身后", 2}, {"Collect:firewood", 1}, {"Collect:" + kLeft, 1}}));
}

TEST_F(AchievementRules, LogsEachFirstSightingAndTheFrogNoteBeforeTheAppend) {
    embers::test::LogCapture log;
    // Starts as true so that the check at the end can pass only if the note was really logged and
    // the list was looked at while the frog was still missing.
    bool frogListedAtNote = true;
    // The sink refers to locals of this test, so it is removed by its id before they go out of
    // scope.
    const int sink = engine::log::AddSink([&](engine::LogLevel, std::string_view text) {
        if (text == "将青蛙成就加入到achievementList里面") {
            const auto& list = Achievements().GetAchievementList();
            frogListedAtNote = std::find(list.begin(), list.end(), "想要游泳的小青蛙") != list.end();
        }
    });

    PickUp("想要游泳的小青蛙");
    PickUp("想要游泳的小青蛙");
    PickUp("stone");
    engine::log::RemoveSink(sink);

    EXPECT_EQ(log.Count("成就系统调试，记录事件：Collect:想要游泳的小青蛙"), 1);
    // The shorter text matches a first-sighting line for any name, so a count of one shows that
    // neither the repeated frog nor the uncounted stone logged another.
    EXPECT_EQ(log.Count("成就系统调试"), 1);
    EXPECT_EQ(log.Count("将青蛙成就加入到achievementList里面"), 1);
    EXPECT_FALSE(frogListedAtNote);
}

TEST_F(AchievementRules, APickUpUnlocksInsideTheCollectDispatch) {
    // Stays true until Send has returned. An unlock delivered later would read false here, or not
    // arrive before the checks, and either way unlockedInside would be false.
    bool dispatching = true;
    bool unlockedInside = false;
    auto watch = Arch().Subscribe<embers::AchievementEvent>(
        [&](const embers::AchievementEvent&) { unlockedInside = dispatching; });

    Arch().Send(embers::CollectItemCommand("firewood"));
    dispatching = false;

    EXPECT_TRUE(unlockedInside);
    EXPECT_EQ(Published(), Names{"FirstHealthAdd"});
    // The handler holds references to the two flags, so it is detached before they go out of
    // scope.
    watch.Unsubscribe();
}

}  // namespace
