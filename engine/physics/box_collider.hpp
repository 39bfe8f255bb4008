#pragma once
// A box collider: an axis-aligned box (turned with its object) of `size` world units around the object's
// position plus `offset`.

#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    void BuildShapes(std::vector<ColliderShape>& out) const override;

    static void Reflect(TypeBuilder<BoxCollider>& t);

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
