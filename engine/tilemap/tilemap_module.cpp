/*
 * Adds the tile-map components to the shared type registry under the module name "Engine.Tilemap",
 * then runs the Tiled importer's own registration.
 */
#include "engine/tilemap/tilemap_module.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/tilemap/tiled_importer.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tilemap/tilemap_collider.hpp"

namespace engine {

void InstallTilemapModule() {
    auto registry = TypeRegistry::Instance().Module("Engine.Tilemap");
    registry.Register<Tilemap>("Tilemap");
    registry.Register<TilemapCollider>("TilemapCollider");
    RegisterTiledImporter();
}

}  // namespace engine
