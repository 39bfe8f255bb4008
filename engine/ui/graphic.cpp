/*
 * Stores the state tint and sprite that drawing applies later.
 */
#include "engine/ui/graphic.hpp"

namespace engine {

void Graphic::SetStateLook(Color tint, std::shared_ptr<const Sprite> sprite) {
    stateTint_ = tint;
    stateSprite_ = std::move(sprite);
}

}  // namespace engine
