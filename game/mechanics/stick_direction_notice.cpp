/*
 * Turns the handle's offset from its rest position into a unit direction each frame, then places
 * and rotates the arrow from it. Start must read the rest position before the handle is pushed,
 * since every later offset is measured from it.
 */
#include "game/mechanics/stick_direction_notice.hpp"

#include <cmath>

#include "engine/scene/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"

namespace embers {

engine::Vec3 StickDirectionNotice::PositionOf(engine::SceneObject& object, engine::RectTransform* rect) {
    if (rect) return engine::Vec3(rect->anchoredPosition);
    return object.LocalPosition();
}

void StickDirectionNotice::Place(engine::SceneObject& object, engine::RectTransform* rect,
                                 engine::Vec3 position) {
    if (rect) {
        rect->anchoredPosition = position.XY();
    } else {
        object.SetLocalPosition(position);
    }
}

void StickDirectionNotice::Start() {
    initStickPosition = PositionOf(Owner(), ownRect_.Get(Owner()));
}

void StickDirectionNotice::Update() {
    engine::Vec3 offset = PositionOf(Owner(), ownRect_.Get(Owner())) - initStickPosition;
    float length = offset.Magnitude();
    // Guards the division: a handle at rest gives a zero direction instead of an invalid one.
    engine::Vec3 u = length > 0.00001f ? offset / length : engine::Vec3{};
    direction = {u.x, u.y};
    engine::SceneObject* arrow = directionNotice.Get();
    if (!arrow) return;
    engine::Vec2 d = direction.SqrMagnitude() < engine::kPositionEpsilonSqr ? engine::Vec2{0, 1} : direction;
    // Only the push's angle counts, not its strength: an offset of (3, 4) gives (0.6, 0.8), so a
    // radius of 10 puts the arrow (6, 8) from the rest position.
    Place(*arrow, arrowRect_.Get(*arrow), initStickPosition + engine::Vec3(d) * radius);
    // The arrow's up axis along the push; at rest (a zero direction) it keeps pointing up.
    if (direction.SqrMagnitude() >= engine::kPositionEpsilonSqr) {
        arrow->SetLocalRotation(std::atan2(direction.y, direction.x) * engine::kRadToDeg - 90.0f);
    }
}

void StickDirectionNotice::Reflect(engine::TypeBuilder<StickDirectionNotice>& t) {
    t.Field("directionNotice", &StickDirectionNotice::directionNotice)
        .Field("radius", &StickDirectionNotice::radius);
}

}  // namespace embers
