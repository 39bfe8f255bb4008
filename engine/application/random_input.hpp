#pragma once
// `--random-input SEED`: plays with seeded random input, for soak runs. Each frame it may change the
// direction held, jump, use, click a button that is shown and takes input, or drag a slider: often in
// the menu scene, seldom elsewhere, so that a level is played for a while before a click leaves it.
// Every kSceneFrames frames it enters the next level of the game as "continue" would (the menus come
// from the clicks: the HUD's way back, the death panel, the start panel). Every kDrawFrames frames it
// draws the frame, as a window would (headless runs otherwise draw only for screenshots), so that the
// drawing soaks too. Every kReportFrames frames it logs the process's resident memory and the heap it
// holds ("soak: frame N: resident K KB, heap H KB"). The same seed plays the same run.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

class World;
struct GameDefinition;

class RandomInput {
public:
    static constexpr long kSceneFrames = 6000;
    static constexpr long kReportFrames = 1000;
    static constexpr long kDrawFrames = 100;

    // `menuScene` is the scene of the game's menus (the project's first scene).
    RandomInput(uint32_t seed, const GameDefinition& game, std::string menuScene);
    // Before the world steps frame `frame`.
    void Frame(World& world, long frame);

private:
    void Press(World& world);
    void ClickSomething(World& world);

    std::mt19937 random_;
    const GameDefinition& game_;
    std::string menuScene_;
    std::vector<std::string> levels_;  // the shipped scenes the game enters as levels
    size_t nextLevel_ = 0;
};

// The resident memory of this process in kilobytes; 0 where it cannot be read.
long ResidentKilobytes();
// The heap memory the program holds (allocated and not yet freed) in kilobytes.
long HeapKilobytes();

}  // namespace engine
