#pragma once
// The collider of a tile map on the same object: the outlines of its solid tiles (those whose tile has
// `collision` set), merged into closed loops, so that a body running along a floor or a wall meets no
// seams between tiles and the cost follows the outline, not the number of tiles. Setting or removing
// tiles rebuilds it once before the next physics step. The collision layer is the object's layer.

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

class Tilemap;

class TilemapCollider : public Collider {
public:
    void BuildShapes(std::vector<ColliderShape>& out) const override;
    // Inside a solid tile.
    bool ContainsPoint(Vec2 world) const override;
    // The tile map's solid cells changed.
    void TilesChanged() { MarkShapeChanged(); }

    static void Reflect(TypeBuilder<TilemapCollider>& t);

private:
    // Queries ask a player's ground inside the map every frame.
    mutable ComponentLookup<Tilemap> map_;
};

}  // namespace engine
