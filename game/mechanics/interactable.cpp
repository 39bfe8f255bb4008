/*
 * Forwards step-on and interact calls to the registered handlers in the order they were added.
 */
#include "game/mechanics/interactable.hpp"

namespace embers {

void Interactable::Interact(engine::CellPos position, engine::SceneObject& gameobject) {
    // Copies: a handler may register another one.
    auto handlers = _interact;
    for (auto& handler : handlers)
        handler(position, gameobject);
}

engine::CellPos Interactable::stepOn(engine::Vec2 point, engine::SceneObject& gameobject) {
    engine::CellPos cell{0, 0, 0};
    // Copied for the same reason as in Interact: push_back during the loop could reallocate the
    // vector and invalidate its iterators.
    auto handlers = _stepon;
    for (auto& handler : handlers)
        cell = handler(point, gameobject);
    return cell;
}

}  // namespace embers
