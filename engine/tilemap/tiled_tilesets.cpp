/*
 * Builds a lookup from the tile ids in a Tiled map to palette entries. Load reads each tileset,
 * external or embedded, has ReadTileset fill its table of local ids, and sorts the sets by first
 * id. Owner depends on that order to find the set an id falls to, and Entry then looks up the id
 * minus the set's first id. Calling Load again voids the pointers Entry has returned.
 */
#include "engine/tilemap/tiled_tilesets.hpp"

#include <algorithm>

#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/tiled_paths.hpp"
#include "engine/tilemap/tiled_properties.hpp"

namespace engine::tiled {
namespace {

// Shared by a tile's own id and the "tileid" of an animation frame, since both count within one
// tileset and start at 0.
constexpr NumberRange kTileIds{0, INT32_MAX};
// Milliseconds a frame of a tile animation may last.
constexpr NumberRange kFrameDuration{0, limits::kMagnitude};

// A tile of a collection of images as the tileset lists it.
struct ListedTile {
    uint32_t id = 0;
    // Points into the document passed to ReadTileset, so a ListedTile must not outlive it.
    const nlohmann::json* entry = nullptr;
    std::string sprite;  // its image as a resource path without extension; empty when it has none
};

std::string TileLabel(const std::string& tileset, uint32_t id) {
    return tileset + " tile " + std::to_string(id);
}

}  // namespace

void TilesetTable::Load(const nlohmann::json& map, const std::string& mapPath) {
    tilesets_.clear();
    JsonReader reader(mapPath);
    const nlohmann::json* list = reader.List(map, "tilesets");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& ref = (*list)[i];
        std::string field = "tilesets[" + std::to_string(i) + "]";
        if (!ref.is_object() || !ref.contains("firstgid")) {
            ReportLoadProblem(mapPath, "", "a tileset without \"firstgid\"");
            continue;
        }
        // Starts at 1, because Owner() takes id 0 for a cell without a tile.
        auto firstGid = reader.AsInt(ref["firstgid"], field + ".firstgid", {1, INT32_MAX});
        if (!firstGid) continue;
        Tileset tileset;
        tileset.firstGid = static_cast<uint32_t>(*firstGid);
        if (ref.contains("source")) {
            std::string relative = reader.String(ref, "source").value_or("");
            auto path = Resolve(mapPath, relative);
            auto doc = path ? resources::LoadJson(*path) : nullptr;
            if (!doc) {
                ReportLoadProblem(mapPath, "",
                                  "missing tileset \"" + relative + "\" (tilesets must be saved as .tsj)");
                // Kept in the table all the same: with sets starting at 1 and 101 and the second
                // one missing, id 105 would otherwise be looked up as local tile 104 of the first.
                tileset.unread = true;
            } else {
                // Image paths inside an external tileset are relative to its own file; an embedded
                // one, below, uses the map's.
                ReadTileset(*doc, *path, tileset);
            }
        } else {
            ReadTileset(ref, mapPath, tileset);
        }
        tilesets_.push_back(std::move(tileset));
    }
    std::sort(tilesets_.begin(), tilesets_.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
}

void TilesetTable::ReadTileset(const nlohmann::json& doc, const std::string& file, Tileset& out) {
    if (!doc.is_object()) {
        ReportLoadProblem(
            file, "", "not a Tiled tileset: expected {\"type\": \"tileset\", ...}, got " + DescribeJson(doc));
        out.unread = true;
        return;
    }
    std::string name = JsonReader(file).String(doc, "name").value_or("tileset");
    std::string label = "tileset '" + name + "'";
    JsonReader reader(file, label);
    if (doc.contains("image")) {
        ReportLoadProblem(
            file, label,
            "tilesets cut from one image are not supported; use a collection of images under the "
            "content folder");
        out.unread = true;
        return;
    }
    const nlohmann::json* tiles = reader.List(doc, "tiles");
    // A set without a tile list is not marked as unread, so InUnreadTileset() is false for its ids
    // and Entry() finds nothing for them.
    if (!tiles) return;
    // Sprites by local id first: animation frames refer to other tiles of the set.
    std::vector<ListedTile> listed;
    // Filled completely before the second pass, since a frame may name a tile that is listed
    // later. Only tiles whose image path could be resolved are in it.
    std::map<uint32_t, std::string> sprites;
    for (size_t i = 0; i < tiles->size(); ++i) {
        const nlohmann::json& tile = (*tiles)[i];
        std::string field = "tiles[" + std::to_string(i) + "]";
        if (!tile.is_object()) {
            reader.Problem(field, "expected a tile object, got " + DescribeJson(tile));
            continue;
        }
        if (!tile.contains("id")) continue;
        auto id = reader.AsInt(tile["id"], field + ".id", kTileIds);
        if (!id) continue;
        ListedTile entry{static_cast<uint32_t>(*id), &tile, {}};
        JsonReader tileReader = reader.At(TileLabel(label, entry.id));
        if (tile.contains("image")) {
            if (auto image = tileReader.String(tile, "image")) {
                if (auto path = Resolve(file, *image)) {
                    entry.sprite = WithoutExtension(*path);
                    sprites[entry.id] = entry.sprite;
                } else {
                    reader.Problem("the image \"" + *image + "\" lies outside the content folder");
                }
            }
        }
        // Listed even without a sprite, as an "asset" property can still give the tile its entry.
        listed.push_back(std::move(entry));
    }
    for (const ListedTile& tile : listed) {
        std::string tileLabel = TileLabel(label, tile.id);
        JsonReader tileReader = reader.At(tileLabel);
        auto properties = ReadProperties(*tile.entry, file, tileLabel);
        // An asset path stands for the whole entry, so the tile's image, animation and other
        // properties are not looked at.
        if (const Property* asset = Find(properties, "asset"); asset && asset->value.is_string()) {
            out.tiles[tile.id] = asset->value;
            continue;
        }
        if (tile.sprite.empty()) {
            // An image path outside the content folder was reported in the first pass, so only a
            // missing "image" is reported here.
            if (!tile.entry->contains("image")) ReportLoadProblem(file, tileLabel, "a tile needs an image");
            continue;
        }
        nlohmann::json entry;
        const Property* nameProperty = Find(properties, "name");
        entry["name"] = nameProperty && nameProperty->value.is_string()
                            ? nameProperty->value.get<std::string>()
                            : Stem(tile.sprite);
        const Property* collision = Find(properties, "collision");
        // Solid unless a boolean property says otherwise; a value of another type counts as
        // absent.
        entry["collision"] = collision && collision->value.is_boolean() ? collision->value.get<bool>() : true;
        const nlohmann::json* animation = tileReader.List(*tile.entry, "animation");
        if (animation && !animation->empty()) {
            entry["kind"] = "animatedTile";
            nlohmann::json frames = nlohmann::json::array();
            double totalMs = 0;
            for (size_t i = 0; i < animation->size(); ++i) {
                const nlohmann::json& frame = (*animation)[i];
                std::string field = "animation[" + std::to_string(i) + "]";
                if (!frame.is_object()) {
                    tileReader.Problem(
                        field, "expected a frame {\"tileid\", \"duration\"}, got " + DescribeJson(frame));
                    continue;
                }
                // A frame without "tileid" counts as local tile 0.
                auto frameId = frame.contains("tileid")
                                   ? tileReader.AsInt(frame["tileid"], field + ".tileid", kTileIds)
                                   : std::optional<int>(0);
                if (!frameId) continue;
                auto frameSprite = sprites.find(static_cast<uint32_t>(*frameId));
                if (frameSprite == sprites.end()) {
                    ReportLoadProblem(file, tileLabel, "an animation frame names no tile of the set");
                    continue;
                }
                frames.push_back(frameSprite->second);
                auto duration =
                    frame.contains("duration")
                        ? tileReader.AsNumber(frame["duration"], field + ".duration", kFrameDuration)
                        : std::nullopt;
                // A frame without a usable duration counts as 100 ms. Skipped frames do not get
                // here, so they add neither to the frame count nor to the time.
                totalMs += duration.value_or(100.0);
            }
            if (frames.empty()) {
                // Not one frame is usable: the tile stays still.
                entry["kind"] = "tile";
                entry["sprite"] = tile.sprite;
                out.tiles[tile.id] = std::move(entry);
                continue;
            }
            entry["frames"] = frames;
            // The frames share one speed, so their durations are averaged: four frames of 100,
            // 100, 100 and 200 ms last 500 ms and give 4 * 1000 / 500 = 8 frames per second. When
            // all durations are 0, the fixed 10 avoids a division by zero.
            float speed = totalMs > 0 ? static_cast<float>(frames.size() * 1000.0 / totalMs) : 10.0f;
            // The fallback serves both a missing property and one that is not a usable number;
            // only the second is reported.
            auto speedProperty = [&](const char* key, float fallback) {
                const Property* p = Find(properties, key);
                std::string fault;
                auto v = p ? ToNumber(p->value, NumberRange{}, fault) : std::nullopt;
                if (p && !v) tileReader.Problem(std::string("property '") + key + "': " + fault);
                return v ? static_cast<float>(*v) : fallback;
            };
            // minSpeed has to be set first because maxSpeed falls back to it: a tile that gives
            // only minSpeed, as 12, gets 12 for both, not the averaged speed as its maximum.
            entry["minSpeed"] = speedProperty("minSpeed", speed);
            entry["maxSpeed"] = speedProperty("maxSpeed", entry["minSpeed"].get<float>());
        } else {
            entry["kind"] = "tile";
            entry["sprite"] = tile.sprite;
        }
        out.tiles[tile.id] = std::move(entry);
    }
}

// Searches from the highest first id down, so the first set that starts at or below the id owns
// it. There is no upper limit: an id past the set's last tile still has an owner, and Entry() then
// finds no tile for it.
const TilesetTable::Tileset* TilesetTable::Owner(uint32_t gid) const {
    gid &= ~kFlipFlags;
    if (gid == 0) return nullptr;
    for (auto it = tilesets_.rbegin(); it != tilesets_.rend(); ++it) {
        if (it->firstGid <= gid) return &*it;
    }
    return nullptr;
}

const nlohmann::json* TilesetTable::Entry(uint32_t gid) const {
    const Tileset* owner = Owner(gid);
    if (!owner) return nullptr;
    // Owner() strips the flags from its own copy only, so they are stripped again here. Id
    // 0x80000069 is 105 without them, which in a set starting at 101 is local tile 4. The
    // difference cannot wrap, as the owner starts at or below the id.
    auto tile = owner->tiles.find((gid & ~kFlipFlags) - owner->firstGid);
    return tile == owner->tiles.end() ? nullptr : &tile->second;
}

bool TilesetTable::InUnreadTileset(uint32_t gid) const {
    const Tileset* owner = Owner(gid);
    return owner && owner->unread;
}

}  // namespace engine::tiled
