#pragma once
// Tile assets: what a tile-map cell holds. A tile is identified by its name ("wood_plateform_0"); it
// names the sprite the renderer draws (a resource path such as "Tiles/ground_top", a PNG under the
// content root) and whether its cell is solid for a TilemapCollider.
//
// Stored as JSON assets loaded by resource path:
//   {"kind": "tile", "name": "ground_top", "sprite": "Tiles/ground_top", "collision": true}
//   {"kind": "animatedTile", "name": "woodplatformonfire", "frames": ["Tiles/woodplatformonfire_0", ...],
//    "minSpeed": 10, "maxSpeed": 12, "collision": true}
// Tile maps imported from Tiled make their tiles from the tilesets instead (engine/tilemap/tiled_*).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/resources.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class AnimatedTile;

class TileBase {
public:
    virtual ~TileBase() = default;
    std::string name;
    bool collision = true;
    // The sprite of a still tile; the first frame of an animated one.
    virtual const std::string& Sprite() const = 0;
    virtual const AnimatedTile* AsAnimated() const { return nullptr; }
};

class Tile final : public TileBase {
public:
    std::string sprite;
    const std::string& Sprite() const override { return sprite; }
    // A tile made in code (benchmarks, tests, generated maps) rather than read from a tile file.
    static std::shared_ptr<Tile> Make(std::string name, std::string sprite, bool collision = true) {
        auto tile = std::make_shared<Tile>();
        tile->name = std::move(name);
        tile->sprite = std::move(sprite);
        tile->collision = collision;
        return tile;
    }

    static void Reflect(TypeBuilder<Tile>& t);
};

// A tile that cycles through sprite frames at a speed, in frames per second, chosen per cell between
// `minSpeed` and `maxSpeed`.
class AnimatedTile final : public TileBase {
public:
    std::vector<std::string> frames;
    float minSpeed = 1;
    float maxSpeed = 1;

    const std::string& Sprite() const override;
    const AnimatedTile* AsAnimated() const override { return this; }
    int FrameCount() const { return static_cast<int>(frames.size()); }
    // The frame shown `elapsed` seconds of game time after the tile was put into its cell.
    const std::string& FrameAt(double elapsed, float speed) const;
    // The speed for a cell: the same cell always gets the same speed.
    float SpeedFor(int x, int y) const;

    static void Reflect(TypeBuilder<AnimatedTile>& t);
};

// A tile JSON asset of either kind.
template <>
struct AssetLoader<TileBase> {
    static std::shared_ptr<TileBase> Load(std::string_view resourcePath);
};
template <>
struct AssetLoader<Tile> {
    static std::shared_ptr<Tile> Load(std::string_view resourcePath);
};
template <>
struct AssetLoader<AnimatedTile> {
    static std::shared_ptr<AnimatedTile> Load(std::string_view resourcePath);
};

namespace tiles {
// Reads a tile from a JSON object ({"kind": ...} as above); problems go to the context. Missing sprites
// are reported too.
std::shared_ptr<TileBase> FromJson(const nlohmann::json& j, const FieldContext& ctx);
// Whether a sprite resource path names an image under the content root.
bool SpriteExists(std::string_view sprite);
}  // namespace tiles

}  // namespace engine
