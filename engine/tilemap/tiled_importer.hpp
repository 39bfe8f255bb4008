#pragma once
// Scenes authored in Tiled 1.8 (JSON maps, ".tmj", with external ".tsj" tilesets and ".tj" templates)
// turned into the engine's scene description (engine/scene/object_builder.hpp).
//
// Coordinates: Tiled pixels (y down) become world units (y up), one tile = one unit. The world origin is
// a point object named "Origin", else the map's bottom-left corner.
//
// Tile layers become objects with a Tilemap and, unless the layer property "collision" is false, a
// TilemapCollider; tile layers draw behind sprites in Tiled's order (sorting orders -100, -99, ...) unless
// a layer sets "sortingOrder". Tilesets are collections of images under the content root: a tile is named
// after its image's file stem (or its property "name"), draws that image, and is solid unless its property
// "collision" is false; a tile property "asset" names a tile asset to use instead, and a tile with a
// Tiled animation becomes an animated tile.
//
// Objects of object layers become objects: name; position (a point's place, a rectangle's centre); the
// class ("type" in Tiled 1.8) names a component type or a template (resource path); a rectangle's size
// sets the size of its BoxCollider when it has one. Properties, on objects and on layers:
//   "tag", "layer", "active"        the object's header ("layer" of a tile layer defaults to "Tile")
//   "components"                    comma-separated component types to add
//   "Type.field", "field"           a field of component Type, or of the class's own component
//   "field[0]", "field[1]", ...     the entries of a list field
// Typed values convert to field values: object -> reference to that object, file -> resource path,
// color -> "#AARRGGBB", class -> object of its members. Tiled templates are merged under their
// instances (the instance's keys and properties win). Every problem is reported with file and object;
// a value of the wrong type or out of range (coordinates beyond a million pixels, a side beyond
// kMaxTileMapSide tiles) is reported and read as absent.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// `resourcePath` names the map with its extension ("Scenes/Level1.tmj").
std::optional<nlohmann::json> ImportTiledMap(const std::string& resourcePath);
// A map already parsed, as if read from `resourcePath` (its tilesets and templates are found from
// there). Never throws: every fault is reported naming the file.
std::optional<nlohmann::json> ImportTiledMapDocument(const nlohmann::json& map,
                                                     const std::string& resourcePath);
// Registers ImportTiledMap for ".tmj" scenes.
void RegisterTiledImporter();

}  // namespace engine
