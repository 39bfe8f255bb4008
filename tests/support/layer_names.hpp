#pragma once
// Names the layers for one test, as a game's project file does, and restores the previous names after.

#include <string>
#include <vector>

#include "engine/scene/layers.hpp"

namespace embers::test {

// The layers the engine's tests name (their own, not the game's).
inline const std::vector<std::string> kTestLayers{"Default", "Tile", "Player", "Item", "Trigger", "Enemy"};

class ScopedLayerNames {
public:
    explicit ScopedLayerNames(const std::vector<std::string>& names = kTestLayers)
        : previous_(engine::layers::Names()) {
        engine::layers::SetNames(names);
    }
    ~ScopedLayerNames() { engine::layers::SetNames(previous_); }
    ScopedLayerNames(const ScopedLayerNames&) = delete;
    ScopedLayerNames& operator=(const ScopedLayerNames&) = delete;

private:
    std::vector<std::string> previous_;
};

}  // namespace embers::test
