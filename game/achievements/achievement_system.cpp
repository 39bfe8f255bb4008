/*
 * Counts listed game events and turns them into unlocked achievements. A triggered event reaches
 * OnEventTrigger, which records it in the model's frequency dictionary; a first sighting then runs
 * the rules, and a newly met one is added to the model's list and published as an
 * AchievementEvent. Progress is kept in the model, not in this class.
 */
#include "game/achievements/achievement_system.hpp"

#include <algorithm>

#include "engine/architecture/architecture_base.hpp"
#include "engine/core/log.hpp"
#include "game/achievements/achievement_rules.hpp"

namespace embers {

namespace {

bool IsCounted(const std::string& eventName) {
    const auto& counted = achievement_rules::kCountedEvents;
    return std::find(counted.begin(), counted.end(), eventName) != counted.end();
}

bool SeenExactlyOnce(const engine::OrderedMap<std::string, int>& frequencies, std::string_view eventName) {
    auto found = frequencies.find(std::string(eventName));
    return found != frequencies.end() && found->second == 1;
}

}  // namespace

void AchievementSystem::OnInit() {
    model = GetArchitecture().GetModel<AchievementAppModel>();
    // Returning before the subscription keeps OnEventTrigger, which relies on the model, from
    // running without one.
    if (!model) {
        engine::log::Warning("AchievementSystem: AchievementAppModel is not registered, no achievements");
        return;
    }
    // Never ended: the system lives exactly as long as the architecture and its channels.
    GetArchitecture().Subscribe<EventTrigeerEvent>(
        [this](const EventTrigeerEvent& event) { OnEventTrigger(event); });
}

void AchievementSystem::OnEventTrigger(const EventTrigeerEvent& event) {
    if (!IsCounted(event.eventname)) return;
    auto& frequencies = model->GetEventFrequencyDict();
    if (auto found = frequencies.find(event.eventname); found != frequencies.end()) {
        // Only a first sighting can complete a rule, since the rules want counts of exactly 1.
        ++found->second;
        return;
    }
    engine::log::Info("成就系统调试，记录事件：" + event.eventname);
    // Stored before the check, which reads this count.
    frequencies[event.eventname] = 1;
    CheckAchievementCondition();
}

void AchievementSystem::CheckAchievementCondition() {
    for (const achievement_rules::Rule& rule : achievement_rules::kRules) {
        const std::string achievement(rule.achievement);
        // Rules met earlier can still hold on a later first sighting; without this test they would
        // unlock again.
        if (IsUnlocked(achievement)) continue;
        // An empty name counts as met, so single-event rules depend on their first event alone. A
        // rule with two events fails while one is unseen, and the first sighting of the other
        // completes it.
        const bool met = std::all_of(rule.events.begin(), rule.events.end(), [this](std::string_view name) {
            return name.empty() || SeenExactlyOnce(model->GetEventFrequencyDict(), name);
        });
        if (!met) continue;
        if (!rule.noteBeforeAppend.empty()) engine::log::Info(rule.noteBeforeAppend);
        // Appended before publishing, so that a subscriber reading the list finds the new name in
        // it.
        model->GetAchievementList().push_back(achievement);
        GetArchitecture().Publish(AchievementEvent{achievement});
    }
}

bool AchievementSystem::IsUnlocked(const std::string& achievement) const {
    const auto& unlocked = model->GetAchievementList();
    return std::find(unlocked.begin(), unlocked.end(), achievement) != unlocked.end();
}

}  // namespace embers
