/*
 * Keeps the arrow child's rotation and visibility in step with the platform's direction, touching
 * them only when that direction changes.
 */
#include "game/mechanics/direction_arrow.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/mechanics/non_timely_mobile_platform.hpp"

namespace embers {

void DirectionArrow::Start() {
    platform_ = GetComponent<NonTimelyMobilePlatform>();
    arrow_ = Owner().FindInChildren("arrow", true);
    // Sets the arrow at once instead of leaving it as drawn until the first regular call.
    LateUpdate();
}

void DirectionArrow::LateUpdate() {
    NonTimelyMobilePlatform* platform = platform_.Get();
    engine::SceneObject* arrow = arrow_.Get();
    if (!platform || !arrow || platform->direction == shown_) return;
    shown_ = platform->direction;
    // 0 left, 1 up, 2 right, 3 down; a direction outside them leads nowhere and shows no arrow.
    static constexpr float kDegrees[] = {180, 90, 0, 270};
    // Checked before the table is read, since direction can hold a value outside its four entries.
    bool valid = shown_ >= 0 && shown_ < 4;
    if (valid) arrow->SetLocalRotation(kDegrees[shown_]);
    if (auto* sprite = arrow->GetComponent<engine::SpriteRenderer>()) sprite->visible = valid;
}

}  // namespace embers
