#pragma once
// The hook the player controller talks to on an interactive tile map: step-on and interact calls are
// passed to the handlers registered here (the tile map's TileInteractSystem).

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"

namespace engine {
class SceneObject;
}

namespace embers {

class Interactable : public engine::Behaviour {
public:
    using OnInteract = std::function<void(engine::CellPos position, engine::SceneObject& gameobject)>;
    using StepOn = std::function<engine::CellPos(engine::Vec2 point, engine::SceneObject& gameobject)>;

    // Adds a handler (earlier ones stay).
    void SetInteractHandler(OnInteract onInteract) { AddInteract(std::move(onInteract)); }
    void SetStepOnHandler(StepOn stepon) { AddStepOn(std::move(stepon)); }

    void Interact(engine::CellPos position, engine::SceneObject& gameobject);
    // Calls every step-on handler and returns the cell the last one returned; with no handler, the cell
    // (0, 0, 0) and nothing else.
    engine::CellPos stepOn(engine::Vec2 point, engine::SceneObject& gameobject);

private:
    void AddInteract(OnInteract handler) {
        _interact.push_back(std::make_shared<const OnInteract>(std::move(handler)));
    }
    void AddStepOn(StepOn handler) { _stepon.push_back(std::make_shared<const StepOn>(std::move(handler))); }

    // Shared, so that a call holds its handler without copying it while another handler registers more
    // (step-on is asked every frame the player stands on the map).
    std::vector<std::shared_ptr<const OnInteract>> _interact;
    std::vector<std::shared_ptr<const StepOn>> _stepon;
};

}  // namespace embers
