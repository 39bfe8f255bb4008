/*
 * Describes a collider as one box made from its current size and offset; changing the size only
 * marks the shape for rebuilding.
 */
#include "engine/physics/box_collider.hpp"

#include "engine/scene/type_registry.hpp"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider::BuildShapes(std::vector<ColliderShape>& out) const {
    ColliderShape box;
    box.kind = ColliderShape::Kind::Box;
    box.center = Offset();
    box.size = size_;
    // Appended, so shapes already in `out` stay.
    out.push_back(box);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    ReflectCollider(t);
    t.Field("size", &BoxCollider::size_);
}

}  // namespace engine
