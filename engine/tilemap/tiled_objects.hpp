#pragma once
// Engine-internal: one Tiled object (merged with its template) as an object description.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/tilemap/tiled_properties.hpp"

namespace engine::tiled {

// Where the map's pixels lie in the world.
struct MapFrame {
    std::string file;
    float tileWidth = 32;
    float tileHeight = 32;
    double originX = 0;  // pixels
    double originY = 0;
    Vec2 ToWorld(double px, double py) const {
        return {static_cast<float>((px - originX) / tileWidth),
                static_cast<float>((originY - py) / tileHeight)};
    }
};

// Defaults an object layer gives its objects ("tag", "layer").
struct LayerDefaults {
    nlohmann::json tag;
    nlohmann::json layer;
};

// Drops the keys of a Tiled object (or of a template's object) that the importer reads but that hold a
// value of the wrong type or out of range, reporting each; the object then reads as if they were absent.
void DropBadObjectKeys(nlohmann::json& object, const JsonReader& reader);

// The object with its Tiled template merged under it, and its properties (the instance's win). The
// object's keys have been checked already; the template's are checked here, against the template file.
struct MergedObject {
    nlohmann::json object;
    std::vector<Property> properties;
};
MergedObject MergeTemplate(const nlohmann::json& object, const std::string& mapPath);

// The centre of a checked object in map pixels: a point's place, a rectangle's or tile's centre.
void ObjectCentre(const nlohmann::json& object, double& x, double& y);

nlohmann::json ConvertObject(const nlohmann::json& object, const MapFrame& frame, double offsetX,
                             double offsetY, const LayerDefaults& defaults);

}  // namespace engine::tiled
