#pragma once
// The achievement rules: counts the countable pick-up events and, whenever one is seen for the first
// time, unlocks every achievement whose events have each been seen exactly once.

#include <string>

#include "engine/architecture/system.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/game_events.hpp"

namespace embers {

class AchievementSystem final : public engine::System {
private:
    // Runs once, after the architecture's models are initialised: looks the model up and subscribes
    // for the life of the architecture.
    void OnInit() override;

    void OnEventTrigger(const EventTrigeerEvent& event);
    // Evaluates every rule in order; each unlock is appended, then published, before the next rule.
    void CheckAchievementCondition();
    bool IsUnlocked(const std::string& achievement) const;

    AchievementAppModel* model = nullptr;
};

}  // namespace embers
