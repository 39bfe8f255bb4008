/*
 * Stores the look for later drawing; a null sprite means no replacement.
 */
#include "engine/ui/graphic.hpp"

#include "engine/scene/type_registry.hpp"

namespace engine {

void Graphic::SetStateLook(Color tint, std::shared_ptr<const Sprite> sprite) {
    stateTint_ = tint;
    stateSprite_ = std::move(sprite);
}

}  // namespace engine
