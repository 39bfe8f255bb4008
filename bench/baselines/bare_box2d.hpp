#pragma once
// The yardstick for a level's logic and physics frame: the same world in plain Box2D 2.4, stepped with
// a contact listener that only counts begins and ends, and the player's box driven as the level
// benchmark drives the game's player (running at its speed, turning round every 1.5 seconds). Nothing
// of the engine runs here.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "bench/baselines/body_motion.hpp"
#include "bench/baselines/level_world.hpp"

namespace baselines {

class BareBox2DWorld {
public:
    // The player runs this fast, in units a second (the game's player controller's speed).
    static constexpr float kRunSpeed = 4.5f;
    // And turns round after this many seconds.
    static constexpr float kTurnSeconds = 1.5f;

    explicit BareBox2DWorld(const LevelWorld& level);
    ~BareBox2DWorld();
    BareBox2DWorld(const BareBox2DWorld&) = delete;
    BareBox2DWorld& operator=(const BareBox2DWorld&) = delete;

    // From now on, each step first teleports these bodies to where the game had them at that moment
    // (`frameTime`: the game frame of the tracks' poses); the tracks play in a loop.
    void ReplayMotion(std::vector<BodyTrack> tracks, float frameTime);
    int MovedBodyCount() const { return static_cast<int>(tracks_.size()); }

    // One fixed step.
    void Step();
    float FixedStep() const { return fixedStep_; }
    int BodyCount() const { return world_.GetBodyCount(); }
    int ContactCount() const { return world_.GetContactCount(); }
    long ContactEvents() const { return listener_.events; }
    b2Vec2 PlayerPosition() const { return player_ ? player_->GetPosition() : b2Vec2{0, 0}; }

private:
    struct Listener : b2ContactListener {
        long events = 0;
        void BeginContact(b2Contact*) override { ++events; }
        void EndContact(b2Contact*) override { ++events; }
    };

    b2World world_;
    Listener listener_;
    std::vector<b2Body*> bodies_;  // in the order of LevelWorld::bodies
    std::vector<BodyTrack> tracks_;
    std::vector<Pose> shown_;  // each track's pose as last given to its body
    float frameTime_ = 0;
    b2Body* player_ = nullptr;
    float fixedStep_;
    long steps_ = 0;
    float direction_ = 1;
};

}  // namespace baselines
