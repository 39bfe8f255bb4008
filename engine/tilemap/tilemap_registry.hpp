#pragma once
// The world's tile maps that are active and enabled, in the order they became so: drawers and other
// every-frame readers walk this list instead of searching the scene for maps.

#include <algorithm>
#include <vector>

#include "engine/scene/world.hpp"

namespace engine {

class Tilemap;

class TilemapRegistry : public WorldService {
public:
    explicit TilemapRegistry(World&) {}
    const std::vector<Tilemap*>& Maps() const { return maps_; }
    void Add(Tilemap* map) {
        if (std::find(maps_.begin(), maps_.end(), map) == maps_.end()) maps_.push_back(map);
    }
    void Remove(Tilemap* map) { std::erase(maps_, map); }

private:
    std::vector<Tilemap*> maps_;
};

}  // namespace engine
