#include "engine/tilemap/tiled_tilesets.hpp"

#include <algorithm>

#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/tiled_paths.hpp"
#include "engine/tilemap/tiled_properties.hpp"

namespace engine::tiled {

void TilesetTable::Load(const nlohmann::json& map, const std::string& mapPath) {
    tilesets_.clear();
    auto list = map.find("tilesets");
    if (list == map.end()) return;
    if (!list->is_array()) {
        ReportLoadProblem(mapPath, "", "\"tilesets\" must be a list");
        return;
    }
    for (const auto& ref : *list) {
        if (!ref.is_object() || !ref.contains("firstgid") || !ref["firstgid"].is_number_unsigned()) {
            ReportLoadProblem(mapPath, "", "a tileset without \"firstgid\"");
            continue;
        }
        Tileset tileset;
        tileset.firstGid = ref["firstgid"].get<uint32_t>();
        if (auto source = ref.find("source"); source != ref.end()) {
            std::string relative = source->is_string() ? source->get<std::string>() : "";
            auto path = Resolve(mapPath, relative);
            auto doc = path ? resources::LoadJson(*path) : nullptr;
            if (!doc) {
                ReportLoadProblem(mapPath, "",
                                  "missing tileset \"" + relative + "\" (tilesets must be saved as .tsj)");
            } else {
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
    std::string name = doc.value("name", std::string("tileset"));
    std::string label = "tileset '" + name + "'";
    if (doc.contains("image")) {
        ReportLoadProblem(
            file, label,
            "tilesets cut from one image are not supported; use a collection of images under the "
            "content folder");
        return;
    }
    auto tiles = doc.find("tiles");
    if (tiles == doc.end() || !tiles->is_array()) return;
    // Sprites by local id first: animation frames refer to other tiles of the set.
    std::map<uint32_t, std::string> sprites;
    for (const auto& tile : *tiles) {
        if (!tile.is_object() || !tile.contains("id") || !tile.contains("image")) continue;
        std::string image = tile["image"].is_string() ? tile["image"].get<std::string>() : "";
        auto path = Resolve(file, image);
        if (!path) {
            ReportLoadProblem(file, label, "the image \"" + image + "\" lies outside the content folder");
            continue;
        }
        sprites[tile["id"].get<uint32_t>()] = WithoutExtension(*path);
    }
    for (const auto& tile : *tiles) {
        if (!tile.is_object() || !tile.contains("id") || !tile["id"].is_number_unsigned()) continue;
        uint32_t id = tile["id"].get<uint32_t>();
        std::string tileLabel = label + " tile " + std::to_string(id);
        auto properties = ReadProperties(tile.value("properties", nlohmann::json()), file, tileLabel);
        if (const Property* asset = Find(properties, "asset"); asset && asset->value.is_string()) {
            out.tiles[id] = asset->value;
            continue;
        }
        auto sprite = sprites.find(id);
        if (sprite == sprites.end()) {
            ReportLoadProblem(file, tileLabel, "a tile needs an image");
            continue;
        }
        nlohmann::json entry;
        const Property* nameProperty = Find(properties, "name");
        entry["name"] = nameProperty && nameProperty->value.is_string()
                            ? nameProperty->value.get<std::string>()
                            : Stem(sprite->second);
        const Property* collision = Find(properties, "collision");
        entry["collision"] = collision && collision->value.is_boolean() ? collision->value.get<bool>() : true;
        auto animation = tile.find("animation");
        if (animation != tile.end() && animation->is_array() && !animation->empty()) {
            entry["kind"] = "animatedTile";
            nlohmann::json frames = nlohmann::json::array();
            double totalMs = 0;
            for (const auto& frame : *animation) {
                uint32_t frameId = frame.value("tileid", 0u);
                auto frameSprite = sprites.find(frameId);
                if (frameSprite == sprites.end()) {
                    ReportLoadProblem(file, tileLabel, "an animation frame names no tile of the set");
                    continue;
                }
                frames.push_back(frameSprite->second);
                totalMs += frame.value("duration", 100.0);
            }
            entry["frames"] = frames;
            float speed = totalMs > 0 ? static_cast<float>(frames.size() * 1000.0 / totalMs) : 10.0f;
            const Property* minSpeed = Find(properties, "minSpeed");
            const Property* maxSpeed = Find(properties, "maxSpeed");
            entry["minSpeed"] =
                minSpeed && minSpeed->value.is_number() ? minSpeed->value.get<float>() : speed;
            entry["maxSpeed"] = maxSpeed && maxSpeed->value.is_number() ? maxSpeed->value.get<float>()
                                                                        : entry["minSpeed"].get<float>();
        } else {
            entry["kind"] = "tile";
            entry["sprite"] = sprite->second;
        }
        out.tiles[id] = std::move(entry);
    }
}

const nlohmann::json* TilesetTable::Entry(uint32_t gid) const {
    gid &= ~kFlipFlags;
    if (gid == 0) return nullptr;
    for (auto it = tilesets_.rbegin(); it != tilesets_.rend(); ++it) {
        if (it->firstGid > gid) continue;
        auto tile = it->tiles.find(gid - it->firstGid);
        return tile == it->tiles.end() ? nullptr : &tile->second;
    }
    return nullptr;
}

}  // namespace engine::tiled
