#pragma once
// Makes a tile map react to the player by the name of the tile under the feet: wooden platform tiles
// catch fire and vanish after their burning animation; paddle tiles take 100 health (a paddle kills).

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"

namespace engine {
class Tilemap;
}

namespace embers {

class TileInteractSystem : public engine::Behaviour {
public:
    static constexpr const char* kBurningTile = "Prefabs/Tiles/Tile/woodplatformonfire";

    // Step handler: the cell of the contact point; a newly reached cell is acted on.
    engine::CellPos StepOn(engine::Vec2 point, engine::SceneObject& gameobject);
    // Interact handler: using a tile changes nothing in the game.
    void OnInteract(engine::CellPos position, engine::SceneObject& gameobject);

protected:
    void Start() override;

private:
    void PhysicInteractCheck(engine::Tilemap& tilemap, engine::SceneObject& gameobject);
    void SetAnimatedTileAndDestroy(engine::Tilemap& tilemap, engine::CellPos position, const char* path);
    engine::Routine DestroyTileAfterPeriod(float time, engine::CellPos position);

    engine::Ref<engine::Tilemap> _tilemap;
    engine::Vec3 _worldposition;
    engine::CellPos _lastTileLocation;
    engine::CellPos _currentTileLocation;
};

}  // namespace embers
