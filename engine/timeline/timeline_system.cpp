/*
 * Ticks the enabled players from one after-update hook, held from construction to destruction. A
 * tick may itself add or remove players, so the list must stay usable while TickAll walks it.
 */
#include "engine/timeline/timeline_system.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "engine/timeline/timeline_player.hpp"

namespace engine {

TimelineSystem::TimelineSystem(World& world)
    : world_(world),
      hook_(world.AddHook(
          FramePhase::AfterUpdate, [this] { TickAll(Time::DeltaTime()); }, kHookOrder)) {}

TimelineSystem::~TimelineSystem() {
    world_.RemoveHook(hook_);
}

void TimelineSystem::Add(TimelinePlayer& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end()) players_.push_back(&player);
}

void TimelineSystem::Remove(TimelinePlayer& player) {
    auto it = std::find(players_.begin(), players_.end(), &player);
    if (it == players_.end()) return;
    // Erasing during a tick would move later players down one place and make the loop skip one;
    // the empty slots are removed once the tick is over.
    if (ticking_) {
        *it = nullptr;
    } else {
        players_.erase(it);
    }
}

void TimelineSystem::TickAll(float deltaTime) {
    ticking_ = true;
    // Players enabled by a track during the tick start with the next frame.
    const size_t count = players_.size();
    // Indexing, unlike an iterator, survives the list growing when a tick adds a player.
    for (size_t i = 0; i < count; ++i) {
        if (TimelinePlayer* player = players_[i]) player->Tick(deltaTime);
    }
    ticking_ = false;
    std::erase(players_, nullptr);
}

}  // namespace engine
