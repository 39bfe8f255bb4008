/*
 * Turns the solid cells of the tile map on the same object into chain-loop shapes, and answers
 * point queries from the cells themselves rather than from those shapes.
 */
#include "engine/tilemap/tilemap_collider.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/tilemap/tile_outline.hpp"
#include "engine/tilemap/tilemap.hpp"

namespace engine {

void TilemapCollider::BuildShapes(std::vector<ColliderShape>& out) const {
    const Tilemap* map = Owner().GetComponent<Tilemap>();
    if (!map) return;
    auto loops = TraceOutlines(map->Bounds(), [map](int x, int y) {
        const TileBase* tile = map->TileAt({x, y, 0});
        return tile && tile->collision;
    });
    Vec2 offset = Offset();
    for (auto& loop : loops) {
        ColliderShape shape;
        shape.kind = ColliderShape::Kind::ChainLoop;
        shape.points = std::move(loop);
        for (Vec2& p : shape.points)
            p += offset;
        out.push_back(std::move(shape));
    }
}

bool TilemapCollider::ContainsPoint(Vec2 world) const {
    const Tilemap* map = map_.Get(Owner());
    if (!map) return false;
    Vec2 offset = Offset();
    // The offset comes off before the lookup because the cells stay with the map while the
    // outlines are shifted: with an offset of (1, 0), a query at x = 5 looks up the cell at x = 4.
    const TileBase* tile = map->TileAt(map->WorldToCell({world.x - offset.x, world.y - offset.y, 0}));
    return tile && tile->collision;
}

void TilemapCollider::Reflect(TypeBuilder<TilemapCollider>& t) {
    ReflectCollider(t);
}

}  // namespace engine
