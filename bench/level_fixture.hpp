#pragma once
// A shipped level running in the real game, headless, for the benchmarks: booted as the game boots,
// entered as "continue" enters it, with the player running to and fro around its starting place (1.5
// seconds each way, as the bare Box2D baseline's player box runs), so that every frame is steady play:
// no deaths, no reloads.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.hpp"

namespace bench {

constexpr float kFrameTime = 1.0f / 120.0f;

// Every level the game knows that ships a scene file ("Level1", "Level2", ...), in order.
std::vector<std::string> ShippedLevels();

// The game's types and modules, its shipped content and a data folder of its own; once per process,
// for every benchmark that runs the game.
void InstallGame();

// A world booted as the game boots it, headless, into the start scene, the random numbers from their
// first as in a fresh run; `draw`: the software renderer draws every frame, as a window would.
class GameWorld {
public:
    explicit GameWorld(bool draw);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::World& World() { return *world_; }

private:
    std::unique_ptr<engine::World> world_;
    bool draw_ = false;
};

class LevelFixture {
public:
    // `draw`: the headless software renderer draws every frame, as a window would.
    LevelFixture(const std::string& level, bool draw);

    engine::World& World() { return game_.World(); }
    void Frames(int n);

private:
    GameWorld game_;
    long frame_ = 0;
};

}  // namespace bench
