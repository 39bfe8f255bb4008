// CollectItemCommand: counting in the backpack and the two announcements, in order.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/collect_item_command.hpp"
#include "game/core/game_events.hpp"
#include "tests/game/core/game_architecture_fixture.hpp"
#include "tests/support/event_recorder.hpp"

namespace {

using core_test::GameArchitectureTest;
using Entries = std::vector<std::pair<std::string, int>>;

// Copies the backpack into a vector of pairs, so that a comparison checks the order of first
// pick-up along with the counts.
Entries BackPackOf(const embers::PlayerState& player) {
    Entries entries;
    for (const auto& [name, count] : player.GetBackPack()) {
        entries.emplace_back(name, count);
    }
    return entries;
}

struct CountingCase {
    // Used as the generated test's name, so it must be unique and limited to letters, digits and
    // underscores.
    const char* label;
    std::vector<std::string> pickUps;
    Entries backPack;
};

class CollectCounting : public GameArchitectureTest, public ::testing::WithParamInterface<CountingCase> {};

TEST_P(CollectCounting, CountsEachNameInOrderOfFirstPickUpAndAnnouncesEveryPickUp) {
    // Both recorders have to exist before the first Send, since they see just the events published
    // while they are subscribed.
    embers::test::EventRecorder<embers::CollectItemEvent> collected(Arch());
    embers::test::EventRecorder<embers::EventTrigeerEvent> triggered(Arch());

    for (const std::string& name : GetParam().pickUps) {
        Arch().Send(embers::CollectItemCommand(name));
    }

    EXPECT_EQ(BackPackOf(Player()), GetParam().backPack);
    // The sizes are checked fatally because the loop below indexes both event lists by the
    // pick-up's position.
    ASSERT_EQ(collected.Count(), GetParam().pickUps.size());
    ASSERT_EQ(triggered.Count(), GetParam().pickUps.size());
    for (size_t i = 0; i < GetParam().pickUps.size(); ++i) {
        EXPECT_EQ(collected.Events()[i].itemname, GetParam().pickUps[i]);
        EXPECT_EQ(triggered.Events()[i].eventname, "Collect:" + GetParam().pickUps[i]);
    }
}

// In the interleaved case the right half is picked up first and third, so it ends with 2 and keeps
// the first place. The last case shows that names differing in case are counted apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectCounting,
    ::testing::Values(CountingCase{"first", {"彼岸的花火"}, {{"彼岸的花火", 1}}},
                      CountingCase{"repeated", {"stone", "stone", "stone"}, {{"stone", 3}}},
                      CountingCase{
                          "interleaved",
                          {"迷宫中的右半块碎片", "stone", "迷宫中的右半块碎片", "迷宫中的左半块碎片"},
                          {{"迷宫中的右半块碎片", 2}, {"stone", 1}, {"迷宫中的左半块碎片", 1}}},
                      CountingCase{"exact_names", {"Stone", "stone"}, {{"Stone", 1}, {"stone", 1}}}),
    [](const auto& info) { return std::string(info.param.label); });

// For each Send the count rises from 0 to 1, the collect handler notes 1 and sets it back to 0,
// and the trigger handler then notes 0. If the trigger event went out before the collect handlers
// were done, it would note 1.
TEST_F(GameArchitectureTest, EveryReactionToTheCollectEventFinishesBeforeTheTriggerEvent) {
    std::vector<std::string> trace;
    // Stands in for the character's firewood rule, which uses the firewood up at once.
    auto consume = Arch().Subscribe<embers::CollectItemEvent>([&](const embers::CollectItemEvent& event) {
        // Noted before the firewood is used up, so the trace shows the count as the command left
        // it.
        trace.push_back("collect " + event.itemname + " count " +
                        std::to_string(Player().GetBackPack().find(event.itemname)->second));
        if (event.itemname == "firewood") Player().GetBackPack()["firewood"] = 0;
    });
    auto trigger = Arch().Subscribe<embers::EventTrigeerEvent>([&](const embers::EventTrigeerEvent& event) {
        trace.push_back("trigger " + event.eventname + " count " +
                        std::to_string(Player().GetBackPack().find("firewood")->second));
    });

    Arch().Send(embers::CollectItemCommand("firewood"));
    Arch().Send(embers::CollectItemCommand("firewood"));

    EXPECT_EQ(trace,
              (std::vector<std::string>{"collect firewood count 1", "trigger Collect:firewood count 0",
                                        "collect firewood count 1", "trigger Collect:firewood count 0"}));
    // Both handlers refer to the local trace, so they are detached before it is destroyed.
    consume.Unsubscribe();
    trigger.Unsubscribe();
}

}  // namespace
