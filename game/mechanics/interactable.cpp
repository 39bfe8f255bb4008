#include "game/mechanics/interactable.hpp"

namespace embers {

void Interactable::Interact(engine::CellPos position, engine::SceneObject& gameobject) {
    // By index, each handler held while it runs: a handler may register another one.
    const size_t count = _interact.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<const OnInteract> handler = _interact[i];
        (*handler)(position, gameobject);
    }
}

engine::CellPos Interactable::stepOn(engine::Vec2 point, engine::SceneObject& gameobject) {
    // By index, each handler held while it runs: a handler may register another one, which answers
    // from the next call on.
    engine::CellPos cell{0, 0, 0};
    const size_t count = _stepon.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<const StepOn> handler = _stepon[i];
        cell = (*handler)(point, gameobject);
    }
    return cell;
}

}  // namespace embers
