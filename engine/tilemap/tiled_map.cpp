/*
 * Turns a parsed Tiled map into a scene description whose "objects" array gathers what the layers
 * yield. Run checks the map, then reads its size, tile size and tilesets and settles the world
 * origin; all of this comes before the layers, which need it to place things and look up tiles.
 * The layers are then walked in document order, group offsets adding up on the way down, and tile
 * layers and object layers append to one shared array. Tile layers are built here, while single
 * objects are handed to ConvertObject. A map of an unsupported kind gives no scene; a fault inside
 * a layer is reported and the rest is still imported.
 */
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tilemap/tile_grid.hpp"
#include "engine/tilemap/tiled_components.hpp"
#include "engine/tilemap/tiled_importer.hpp"
#include "engine/tilemap/tiled_objects.hpp"
#include "engine/tilemap/tiled_tilesets.hpp"

namespace engine {
namespace {

using tiled::MapFrame;

// Tile sizes in pixels.
constexpr NumberRange kTileSize{1, 4096};
// Serves the map's sides and each layer's. Zero is allowed, negative sides are not, so the casts
// to size_t in TileLayer cannot wrap.
constexpr NumberRange kMapSide{0, kMaxTileMapSide};

// How a layer is named in messages: by its name, else by its place in its list.
std::string LayerLabel(const nlohmann::json& layer, size_t index) {
    auto name = layer.find("name");
    if (name != layer.end() && name->is_string()) return "layer '" + name->get<std::string>() + "'";
    // The index counts from 0 within the layer's own list, so the third unnamed layer of a group
    // is "layers[2]".
    return "layers[" + std::to_string(index) + "]";
}

// Looks through every object layer (also inside groups) for the point named "Origin". Quietly: the
// import proper reads (and reports) the same values afterwards.
bool FindOrigin(const nlohmann::json& layers, double offsetX, double offsetY, double& x, double& y,
                int& found, const JsonReader& quiet) {
    if (!layers.is_array()) return false;
    for (const auto& layer : layers) {
        if (!layer.is_object()) continue;
        double ox = offsetX + quiet.Number(layer, "offsetx").value_or(0.0);
        double oy = offsetY + quiet.Number(layer, "offsety").value_or(0.0);
        std::string type = quiet.String(layer, "type").value_or("");
        if (type == "group") {
            // The result of the inner call can be ignored: x, y and found are references shared by
            // the whole search.
            if (const nlohmann::json* inner = quiet.List(layer, "layers"))
                FindOrigin(*inner, ox, oy, x, y, found, quiet);
        }
        const nlohmann::json* objects = quiet.List(layer, "objects");
        if (type != "objectgroup" || !objects) continue;
        for (const auto& object : *objects) {
            if (!object.is_object() || quiet.String(object, "name").value_or("") != "Origin") continue;
            // The first match in document order, depth first, sets the origin. Later ones are only
            // counted, so that Run can report them. An object at x 64 in a layer offset by 32,
            // inside a group offset by 16, gives 64 + 48 = 112.
            if (found++ == 0) {
                x = quiet.Number(object, "x").value_or(0.0) + ox;
                y = quiet.Number(object, "y").value_or(0.0) + oy;
            }
        }
    }
    // When nothing was found, x and y still hold the caller's defaults.
    return found > 0;
}

// Serves a single import: Run moves objects_ out, and the tile layer counter is not set back.
class MapImporter {
public:
    MapImporter(const std::string& path, const nlohmann::json& map) : path_(path), map_(map), reader_(path) {}

    std::optional<nlohmann::json> Run();

private:
    void Layers(const nlohmann::json& layers, double offsetX, double offsetY);
    void TileLayer(const nlohmann::json& layer, const JsonReader& reader, double offsetX, double offsetY);
    void ObjectLayer(const nlohmann::json& layer, const JsonReader& reader, double offsetX, double offsetY);
    void Problem(const std::string& object, const std::string& message) const {
        ReportLoadProblem(path_, object, message);
    }

    std::string path_;
    // Held by reference, so the parsed map must outlive the importer.
    const nlohmann::json& map_;
    JsonReader reader_;
    MapFrame frame_;
    // The map's size in tiles. A tile layer without a size of its own falls back on it, and the
    // height also places the default origin.
    int width_ = 0;
    int height_ = 0;
    tiled::TilesetTable tilesets_;
    nlohmann::json objects_ = nlohmann::json::array();
    // Tile layers converted so far, across all groups; the default sorting order is counted from
    // it.
    int tileLayers_ = 0;
};

std::optional<nlohmann::json> MapImporter::Run() {
    // Read quietly, so a "type" that is not text gives one message instead of two.
    if (!map_.is_object() || reader_.Quiet().String(map_, "type").value_or("") != "map") {
        Problem("", "not a Tiled map (expected \"type\": \"map\")");
        return std::nullopt;
    }
    if (reader_.String(map_, "orientation").value_or("orthogonal") != "orthogonal") {
        Problem("", "only orthogonal maps are supported");
        return std::nullopt;
    }
    if (reader_.Bool(map_, "infinite").value_or(false)) {
        Problem("", "infinite maps are not supported; give the map a fixed size");
        return std::nullopt;
    }
    // A missing or bad side reads as 0 and does not stop the import, since layers may carry their
    // own sizes.
    width_ = reader_.Int(map_, "width", kMapSide).value_or(0);
    height_ = reader_.Int(map_, "height", kMapSide).value_or(0);
    frame_.file = path_;
    // The lower bound of 1 in kTileSize matters here: MapFrame::ToWorld divides by these sizes.
    frame_.tileWidth = static_cast<float>(reader_.Number(map_, "tilewidth", kTileSize).value_or(32.0));
    frame_.tileHeight = static_cast<float>(reader_.Number(map_, "tileheight", kTileSize).value_or(32.0));
    tilesets_.Load(map_, path_);

    // Stands in for a missing layer list. It is static so that the reference below stays valid.
    static const nlohmann::json none = nlohmann::json::array();
    const nlohmann::json* found = reader_.List(map_, "layers");
    const nlohmann::json& layers = found ? *found : none;
    int origins = 0;
    frame_.originX = 0;
    // Bottom-left corner by default: 20 rows of 16 pixels put the origin at pixel row 320, so
    // pixel y 0 becomes world y 20. FindOrigin overwrites this only when it finds a point.
    frame_.originY = height_ * frame_.tileHeight;
    FindOrigin(layers, 0, 0, frame_.originX, frame_.originY, origins, reader_.Quiet());
    if (origins > 1) Problem("", "several objects are named \"Origin\"; the first one is the world origin");

    Layers(layers, 0, 0);
    return nlohmann::json{{"kind", "scene"}, {"objects", std::move(objects_)}};
}

void MapImporter::Layers(const nlohmann::json& layers, double offsetX, double offsetY) {
    for (size_t i = 0; i < layers.size(); ++i) {
        const nlohmann::json& layer = layers[i];
        if (!layer.is_object()) continue;
        JsonReader reader = reader_.At(LayerLabel(layer, i));
        // The value is not needed. Reading it reports a name that is not text, which LayerLabel
        // passes over and TileLayer reads quietly.
        reader.String(layer, "name");
        double ox = offsetX + reader.Number(layer, "offsetx").value_or(0.0);
        double oy = offsetY + reader.Number(layer, "offsety").value_or(0.0);
        auto typed = reader.String(layer, "type");
        // A type that is present but unreadable was reported by the read above; going on would add
        // a second message about type "". A layer with no type at all does go on and is reported
        // in the last branch.
        if (!typed && layer.contains("type")) continue;
        std::string type = typed.value_or("");
        if (type == "tilelayer") {
            TileLayer(layer, reader, ox, oy);
        } else if (type == "objectgroup") {
            ObjectLayer(layer, reader, ox, oy);
        } else if (type == "group") {
            if (const nlohmann::json* inner = reader.List(layer, "layers")) Layers(*inner, ox, oy);
        } else {
            reader.Problem("layers of type \"" + type + "\" are not imported");
        }
    }
}

void MapImporter::TileLayer(const nlohmann::json& layer, const JsonReader& reader, double offsetX,
                            double offsetY) {
    JsonReader quiet = reader.Quiet();  // the name and the place were read already
    std::string name = quiet.String(layer, "name").value_or("Tiles");
    const std::string& label = reader.Where();
    if (layer.contains("encoding") && layer["encoding"] != "csv") {
        Problem(label, "tile data must be saved as CSV (Tiled: Map Properties > Tile Layer Format)");
        return;
    }
    int w = reader.Int(layer, "width", kMapSide).value_or(width_);
    int h = reader.Int(layer, "height", kMapSide).value_or(height_);
    // Both sides are widened before the multiplication, so the product cannot overflow int.
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (count > static_cast<size_t>(kMaxTileMapCells)) {
        reader.Problem("the layer's " + std::to_string(w) + " x " + std::to_string(h) +
                       " tiles are more than the " + std::to_string(kMaxTileMapCells) + " a layer may hold");
        return;
    }
    static const nlohmann::json noData = nlohmann::json::array();
    const nlohmann::json* found = reader.List(layer, "data");
    const nlohmann::json& data = found ? *found : noData;
    // Cells are told apart only by their place in the list, so the length must match exactly. A
    // missing list reads as empty and passes only for a layer with a zero side.
    if (data.size() != count) {
        Problem(label, "expected " + std::to_string(count) + " tiles in \"data\"");
        return;
    }

    // Palette numbers in order of first use keep the description small and stable.
    std::map<uint32_t, int> numberOf;
    nlohmann::json palette = nlohmann::json::array();
    std::vector<int> cells;
    cells.reserve(data.size());
    bool flipped = false;
    int badIds = 0;
    std::map<uint32_t, bool> reportedUnknown;
    for (const auto& value : data) {
        uint32_t gid = 0;
        // Parsed whole numbers from 0 up arrive as unsigned; a signed 0, possible in a map built
        // in code, also means an empty cell. Other values, such as -3 or 1.5, leave gid at 0 and
        // are counted for one message after the loop.
        if (value.is_number_unsigned() && value.get<uint64_t>() <= UINT32_MAX) {
            gid = static_cast<uint32_t>(value.get<uint64_t>());
        } else if (!(value.is_number_integer() && value.get<int64_t>() == 0)) {
            ++badIds;
        }
        // The flip bits must go before the lookup. A turned tile then shares the palette entry of
        // its plain form.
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
                // One message per id, however many cells use it.
                if (!reportedUnknown[gid] && !tilesets_.InUnreadTileset(gid))
                    Problem(label, "tile id " + std::to_string(gid) + " is in no tileset");
                reportedUnknown[gid] = true;
                // An unknown id still fills its cell, with 0, so that the cells after it keep
                // their places.
                cells.push_back(0);
                continue;
            }
            palette.push_back(*entry);
            // The number is the palette's size after the push, so numbering starts at 1 and 0
            // stays free for empty cells. Ids 7, 7, 3, 0 give cells 1, 1, 2, 0 and a palette of
            // two entries.
            known = numberOf.emplace(gid, static_cast<int>(palette.size())).first;
        }
        cells.push_back(known->second);
    }
    if (badIds > 0)
        reader.Problem("data", std::to_string(badIds) +
                                   " tile id(s) are not whole numbers from 0 to 4294967295; those cells "
                                   "stay empty");
    if (flipped) Problem(label, "flipped or turned tiles are drawn unturned");

    auto properties = tiled::ReadProperties(layer, path_, label);
    nlohmann::json desc;
    desc["name"] = name;
    const tiled::Property* layerName = tiled::Find(properties, "layer");
    desc["layer"] = layerName ? layerName->value : nlohmann::json("Tile");
    if (const tiled::Property* tag = tiled::Find(properties, "tag")) desc["tag"] = tag->value;
    if (const tiled::Property* active = tiled::Find(properties, "active")) desc["active"] = active->value;
    // Cell (0, 0) of the layer's map is the bottom-left tile of the Tiled layer.
    Vec2 corner = frame_.ToWorld(offsetX, offsetY + h * frame_.tileHeight);
    // With 20 rows of 16 pixels and the default origin at row 320, a layer without offset has its
    // corner at y 0. An "offsety" of 32 gives (320 - 352) / 16 = -2, two units lower.
    desc["position"] = {corner.x, corner.y};

    tiled::ComponentAssembler components(path_, label);
    components.Add("Tilemap");
    components.SetOwnType("Tilemap");
    // The cells keep the order of the layer's data; no rows are turned over here.
    components.SetField(
        "Tilemap", "tiles",
        {{"palette", palette}, {"origin", {0, 0}}, {"width", w}, {"height", h}, {"cells", cells}});
    if (!reader.Bool(layer, "visible").value_or(true)) components.SetField("Tilemap", "visible", false);
    double opacity = reader.Number(layer, "opacity", {0, 1}).value_or(1.0);
    std::string tint = reader.String(layer, "tintcolor").value_or("");
    // An opaque layer without a tint gets no "tint" field at all.
    if (opacity < 1 || !tint.empty()) {
        // "#RRGGBB" or "#AARRGGBB"; the layer's opacity scales the alpha.
        unsigned long rgb =
            tint.size() >= 7 ? std::strtoul(tint.c_str() + tint.size() - 6, nullptr, 16) : 0xFFFFFF;
        float alpha = static_cast<float>(opacity);
        // Only the nine-character form carries its own alpha. "#80FF0000" at opacity 0.5 gives red
        // 1, green 0, blue 0 and alpha 0.5 * 128 / 255, about 0.25.
        if (tint.size() == 9)
            alpha *= static_cast<float>(std::strtoul(tint.substr(1, 2).c_str(), nullptr, 16)) / 255;
        components.SetField(
            "Tilemap", "tint",
            {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha});
    }
    const tiled::Property* collision = tiled::Find(properties, "collision");
    // Only a real boolean false turns the collider off; the text "false" leaves the layer solid.
    bool solid = !(collision && collision->value.is_boolean() && !collision->value.get<bool>());
    if (solid) components.Add("TilemapCollider");
    // The listed names are dealt with in this method, so Apply must not take them for component
    // fields.
    components.Apply(properties, {"tag", "layer", "active", "collision"});
    desc["components"] = components.Components();
    // Layers draw in Tiled's order unless they say otherwise.
    if (!components.HasField("Tilemap", "sortingOrder")) {
        // Asked after Apply, so an order set by a property is seen. The component list has already
        // been copied into the description, hence the change is made there and not in the
        // assembler.
        for (auto& c : desc["components"]) {
            if (c["type"] == "Tilemap") c["sortingOrder"] = tileLayers_ - 100;
        }
    }
    // Layers with an order of their own count too, which keeps the default order of the others
    // tied to their place among the converted tile layers.
    ++tileLayers_;
    objects_.push_back(std::move(desc));
}

void MapImporter::ObjectLayer(const nlohmann::json& layer, const JsonReader& reader, double offsetX,
                              double offsetY) {
    const std::string& label = reader.Where();
    auto properties = tiled::ReadProperties(layer, path_, label);
    tiled::LayerDefaults defaults;
    // Only "tag" and "layer" are taken from an object layer's properties. They stay null when
    // unset, which ConvertObject reads as no default.
    if (const tiled::Property* p = tiled::Find(properties, "tag")) defaults.tag = p->value;
    if (const tiled::Property* p = tiled::Find(properties, "layer")) defaults.layer = p->value;
    const nlohmann::json* objects = reader.List(layer, "objects");
    if (!objects) return;
    for (const auto& object : *objects) {
        if (!object.is_object()) continue;
        objects_.push_back(tiled::ConvertObject(object, frame_, offsetX, offsetY, defaults));
    }
}

}  // namespace

std::optional<nlohmann::json> ImportTiledMap(const std::string& resourcePath) {
    auto doc = resources::LoadJson(resourcePath);
    if (!doc) {
        // Only a path that cannot be located gets this message; a file that exists but gives no
        // document does not.
        if (!resources::Locate(resourcePath, {})) ReportLoadProblem(resourcePath, "", "no such map");
        return std::nullopt;
    }
    return ImportTiledMapDocument(*doc, resourcePath);
}

std::optional<nlohmann::json> ImportTiledMapDocument(const nlohmann::json& map,
                                                     const std::string& resourcePath) {
    OncePerLoad once;  // a template or tileset placed many times reports its fault once
    MapImporter importer(resourcePath, map);
    return importer.Run();
}

void RegisterTiledImporter() {
    SceneManager::RegisterImporter(".tmj", ImportTiledMap);
}

}  // namespace engine
