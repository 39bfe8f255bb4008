#pragma once
// The game's architecture events: small value records, copied to every receiver.

#include <string>

namespace embers {

// Receivers read PlayerState's health.
struct HealthChangeEvent {};

// Receivers read GameState's volumes.
struct GameStateChangeEvent {};

struct GameTimeScaleChangeEvent {
    float gametimescale = 1.0f;
};

struct SpeedUpEvent {};

struct CollectItemEvent {
    std::string itemname;
};

// A countable game event: "Collect:" followed by an item name.
struct EventTrigeerEvent {
    std::string eventname;
};

struct AchievementEvent {
    std::string achievementname;
};

}  // namespace embers
