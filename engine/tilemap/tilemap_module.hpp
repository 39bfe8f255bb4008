#pragma once
// Registers the tile-map component types ("Tilemap", "TilemapCollider") and the importer of Tiled maps
// (".tmj" scenes).

namespace engine {

void InstallTilemapModule();

}  // namespace engine
