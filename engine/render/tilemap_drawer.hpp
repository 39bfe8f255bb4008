#pragma once
// Draws the world's tile maps. Each map's still tiles are kept as pictures of 16 x 16 cells, each
// redrawn only when it is about to be shown after the map's version changed; animated tiles are drawn
// every frame on top, at the frame for the current game time.

#include <memory>
#include <vector>

#include "engine/render/draw_registry.hpp"
#include "engine/scene/object.hpp"
#include "engine/tilemap/tilemap.hpp"

struct SDL_Texture;

namespace engine {

class RenderDevice;

class TilemapDrawer {
public:
    TilemapDrawer();
    ~TilemapDrawer();
    TilemapDrawer(const TilemapDrawer&) = delete;
    TilemapDrawer& operator=(const TilemapDrawer&) = delete;

    // The drawables of this frame's visible maps; caches of maps that are gone are dropped.
    void Collect(World& world, std::vector<WorldDrawable*>& out);
    // Drops every cached picture (the device is changing).
    void Clear();
    // Number of cached pictures, for tests.
    size_t CachedChunks() const;

private:
    class MapLayer;
    std::vector<std::unique_ptr<MapLayer>> layers_;
};

}  // namespace engine
