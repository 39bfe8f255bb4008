#include <cmath>
#include <map>

#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tilemap/tiled_components.hpp"
#include "engine/tilemap/tiled_importer.hpp"
#include "engine/tilemap/tiled_objects.hpp"
#include "engine/tilemap/tiled_tilesets.hpp"

namespace engine {
namespace {

using tiled::MapFrame;

// Looks through every object layer (also inside groups) for the point named "Origin".
bool FindOrigin(const nlohmann::json& layers, double offsetX, double offsetY, double& x, double& y,
                int& found) {
    if (!layers.is_array()) return false;
    for (const auto& layer : layers) {
        if (!layer.is_object()) continue;
        double ox = offsetX + layer.value("offsetx", 0.0);
        double oy = offsetY + layer.value("offsety", 0.0);
        std::string type = layer.value("type", std::string());
        if (type == "group") FindOrigin(layer.value("layers", nlohmann::json()), ox, oy, x, y, found);
        if (type != "objectgroup" || !layer.contains("objects") || !layer["objects"].is_array()) continue;
        for (const auto& object : layer["objects"]) {
            if (!object.is_object() || object.value("name", std::string()) != "Origin") continue;
            if (found++ == 0) {
                x = object.value("x", 0.0) + ox;
                y = object.value("y", 0.0) + oy;
            }
        }
    }
    return found > 0;
}

class MapImporter {
public:
    MapImporter(const std::string& path, const nlohmann::json& map) : path_(path), map_(map) {}

    std::optional<nlohmann::json> Run();

private:
    void Layers(const nlohmann::json& layers, double offsetX, double offsetY);
    void TileLayer(const nlohmann::json& layer, double offsetX, double offsetY);
    void ObjectLayer(const nlohmann::json& layer, double offsetX, double offsetY);
    void Problem(const std::string& object, const std::string& message) const {
        ReportLoadProblem(path_, object, message);
    }

    std::string path_;
    const nlohmann::json& map_;
    MapFrame frame_;
    int width_ = 0;
    int height_ = 0;
    tiled::TilesetTable tilesets_;
    nlohmann::json objects_ = nlohmann::json::array();
    int tileLayers_ = 0;
};

std::optional<nlohmann::json> MapImporter::Run() {
    if (!map_.is_object() || map_.value("type", std::string()) != "map") {
        Problem("", "not a Tiled map (expected \"type\": \"map\")");
        return std::nullopt;
    }
    if (map_.value("orientation", std::string("orthogonal")) != "orthogonal") {
        Problem("", "only orthogonal maps are supported");
        return std::nullopt;
    }
    if (map_.value("infinite", false)) {
        Problem("", "infinite maps are not supported; give the map a fixed size");
        return std::nullopt;
    }
    width_ = map_.value("width", 0);
    height_ = map_.value("height", 0);
    frame_.file = path_;
    frame_.tileWidth = map_.value("tilewidth", 32.0f);
    frame_.tileHeight = map_.value("tileheight", 32.0f);
    if (!(frame_.tileWidth > 0) || !(frame_.tileHeight > 0) || width_ < 0 || height_ < 0) {
        Problem("", "the map needs a positive tile size and a size that is not negative");
        return std::nullopt;
    }
    tilesets_.Load(map_, path_);

    const nlohmann::json layers = map_.value("layers", nlohmann::json::array());
    int origins = 0;
    frame_.originX = 0;
    frame_.originY = height_ * frame_.tileHeight;
    FindOrigin(layers, 0, 0, frame_.originX, frame_.originY, origins);
    if (origins > 1) Problem("", "several objects are named \"Origin\"; the first one is the world origin");

    Layers(layers, 0, 0);
    return nlohmann::json{{"kind", "scene"}, {"objects", std::move(objects_)}};
}

void MapImporter::Layers(const nlohmann::json& layers, double offsetX, double offsetY) {
    if (!layers.is_array()) return;
    for (const auto& layer : layers) {
        if (!layer.is_object()) continue;
        double ox = offsetX + layer.value("offsetx", 0.0);
        double oy = offsetY + layer.value("offsety", 0.0);
        std::string type = layer.value("type", std::string());
        if (type == "tilelayer") {
            TileLayer(layer, ox, oy);
        } else if (type == "objectgroup") {
            ObjectLayer(layer, ox, oy);
        } else if (type == "group") {
            Layers(layer.value("layers", nlohmann::json()), ox, oy);
        } else {
            Problem("layer '" + layer.value("name", std::string()) + "'",
                    "layers of type \"" + type + "\" are not imported");
        }
    }
}

void MapImporter::TileLayer(const nlohmann::json& layer, double offsetX, double offsetY) {
    std::string name = layer.value("name", std::string("Tiles"));
    std::string label = "layer '" + name + "'";
    if (layer.contains("encoding") && layer["encoding"] != "csv") {
        Problem(label, "tile data must be saved as CSV (Tiled: Map Properties > Tile Layer Format)");
        return;
    }
    const nlohmann::json data = layer.value("data", nlohmann::json::array());
    int w = layer.value("width", width_);
    int h = layer.value("height", height_);
    if (!data.is_array() || data.size() != static_cast<size_t>(w) * h) {
        Problem(label, "expected " + std::to_string(w * h) + " tiles in \"data\"");
        return;
    }

    // Palette numbers in order of first use keep the description small and stable.
    std::map<uint32_t, int> numberOf;
    nlohmann::json palette = nlohmann::json::array();
    std::vector<int> cells;
    cells.reserve(data.size());
    bool flipped = false;
    std::map<uint32_t, bool> reportedUnknown;
    for (const auto& value : data) {
        uint32_t gid = value.is_number_unsigned() ? value.get<uint32_t>() : 0;
        if (gid & tiled::kFlipFlags) flipped = true;
        gid &= ~tiled::kFlipFlags;
        if (gid == 0) {
            cells.push_back(0);
            continue;
        }
        auto known = numberOf.find(gid);
        if (known == numberOf.end()) {
            const nlohmann::json* entry = tilesets_.Entry(gid);
            if (!entry) {
                if (!reportedUnknown[gid])
                    Problem(label, "tile id " + std::to_string(gid) + " is in no tileset");
                reportedUnknown[gid] = true;
                cells.push_back(0);
                continue;
            }
            palette.push_back(*entry);
            known = numberOf.emplace(gid, static_cast<int>(palette.size())).first;
        }
        cells.push_back(known->second);
    }
    if (flipped) Problem(label, "flipped or turned tiles are drawn unturned");

    auto properties = tiled::ReadProperties(layer.value("properties", nlohmann::json()), path_, label);
    nlohmann::json desc;
    desc["name"] = name;
    const tiled::Property* layerName = tiled::Find(properties, "layer");
    desc["layer"] = layerName ? layerName->value : nlohmann::json("Tile");
    if (const tiled::Property* tag = tiled::Find(properties, "tag")) desc["tag"] = tag->value;
    if (const tiled::Property* active = tiled::Find(properties, "active")) desc["active"] = active->value;
    // Cell (0, 0) of the layer's map is the bottom-left tile of the Tiled layer.
    Vec2 corner = frame_.ToWorld(offsetX, offsetY + h * frame_.tileHeight);
    desc["position"] = {corner.x, corner.y};

    tiled::ComponentAssembler components(path_, label);
    components.Add("Tilemap");
    components.SetOwnType("Tilemap");
    components.SetField(
        "Tilemap", "tiles",
        {{"palette", palette}, {"origin", {0, 0}}, {"width", w}, {"height", h}, {"cells", cells}});
    if (!layer.value("visible", true)) components.SetField("Tilemap", "visible", false);
    double opacity = layer.value("opacity", 1.0);
    std::string tint = layer.value("tintcolor", std::string());
    if (opacity < 1 || !tint.empty()) {
        // "#RRGGBB" or "#AARRGGBB"; the layer's opacity scales the alpha.
        unsigned long rgb =
            tint.size() >= 7 ? std::strtoul(tint.c_str() + tint.size() - 6, nullptr, 16) : 0xFFFFFF;
        float alpha = static_cast<float>(opacity);
        if (tint.size() == 9)
            alpha *= static_cast<float>(std::strtoul(tint.substr(1, 2).c_str(), nullptr, 16)) / 255;
        components.SetField(
            "Tilemap", "tint",
            {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha});
    }
    const tiled::Property* collision = tiled::Find(properties, "collision");
    bool solid = !(collision && collision->value.is_boolean() && !collision->value.get<bool>());
    if (solid) components.Add("TilemapCollider");
    components.Apply(properties, {"tag", "layer", "active", "collision"});
    desc["components"] = components.Components();
    // Layers draw in Tiled's order unless they say otherwise.
    if (!components.HasField("Tilemap", "sortingOrder")) {
        for (auto& c : desc["components"]) {
            if (c["type"] == "Tilemap") c["sortingOrder"] = tileLayers_ - 100;
        }
    }
    ++tileLayers_;
    objects_.push_back(std::move(desc));
}

void MapImporter::ObjectLayer(const nlohmann::json& layer, double offsetX, double offsetY) {
    std::string label = "layer '" + layer.value("name", std::string()) + "'";
    auto properties = tiled::ReadProperties(layer.value("properties", nlohmann::json()), path_, label);
    tiled::LayerDefaults defaults;
    if (const tiled::Property* p = tiled::Find(properties, "tag")) defaults.tag = p->value;
    if (const tiled::Property* p = tiled::Find(properties, "layer")) defaults.layer = p->value;
    const nlohmann::json objects = layer.value("objects", nlohmann::json::array());
    if (!objects.is_array()) return;
    for (const auto& object : objects) {
        if (!object.is_object()) continue;
        objects_.push_back(tiled::ConvertObject(object, frame_, offsetX, offsetY, defaults));
    }
}

}  // namespace

std::optional<nlohmann::json> ImportTiledMap(const std::string& resourcePath) {
    auto doc = resources::LoadJson(resourcePath);
    if (!doc) {
        if (!resources::Locate(resourcePath, {})) ReportLoadProblem(resourcePath, "", "no such map");
        return std::nullopt;
    }
    MapImporter importer(resourcePath, *doc);
    return importer.Run();
}

void RegisterTiledImporter() {
    SceneManager::RegisterImporter(".tmj", ImportTiledMap);
}

}  // namespace engine
