#pragma once
// Engine-internal: the tilesets of a Tiled map as palette entries of the engine's tile maps.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::tiled {

inline constexpr uint32_t kFlipFlags = 0xF0000000u;

class TilesetTable {
public:
    // Reads the map's tilesets (external files relative to the map, or embedded); problems are reported
    // against the file that has them.
    void Load(const nlohmann::json& map, const std::string& mapPath);
    // The palette entry for a global tile id without its flip flags: a tile asset path or an inline
    // tile description; nullptr for an id no tileset knows.
    const nlohmann::json* Entry(uint32_t gid) const;
    // Whether the id falls to a tileset that could not be read: its fault is reported already, so its
    // tiles are not reported one by one.
    bool InUnreadTileset(uint32_t gid) const;

private:
    struct Tileset {
        uint32_t firstGid = 0;
        bool unread = false;
        std::map<uint32_t, nlohmann::json> tiles;  // local id -> palette entry
    };
    const Tileset* Owner(uint32_t gid) const;
    void ReadTileset(const nlohmann::json& doc, const std::string& file, Tileset& out);
    std::vector<Tileset> tilesets_;  // ascending first id
};

}  // namespace engine::tiled
