#pragma once
// Per world: every enabled timeline player, moved on once per frame in the after-update phase, before
// the animators, in the order the players were enabled.

#include <vector>

#include "engine/scene/world.hpp"

namespace engine {

class TimelinePlayer;

class TimelineSystem : public WorldService {
public:
    // Before the animation system's hook in the same phase.
    static constexpr int kHookOrder = -10;

    explicit TimelineSystem(World& world);
    ~TimelineSystem() override;

    void Add(TimelinePlayer& player);
    void Remove(TimelinePlayer& player);
    void TickAll(float deltaTime);

private:
    World& world_;
    int hook_;
    std::vector<TimelinePlayer*> players_;  // removed ones are nulled while a tick runs
    bool ticking_ = false;
};

}  // namespace engine
