#pragma once
// Put on the player's scene object: hands the move, jump, use and dash actions to every component of that
// object that implements InputActionReceiver. The move action is handed over whenever its value changes
// (including back to (0, 0) on release) and never twice with the same value; each press once.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_actions.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class PlayerInput : public Component {
public:
    // The move value the receivers were last given.
    Vec2 DeliveredMove() const { return delivered_; }

protected:
    // Runs when the component becomes active and enabled: from the next input phase on it delivers.
    void OnEnable() override;
    // Runs when it stops being active and enabled: it delivers nothing more until enabled again. The
    // receivers keep the last value they were given; re-enabling hands over whatever changed meanwhile.
    void OnDisable() override;

private:
    friend class InputActions;
    void Deliver(Vec2 move, const std::vector<PressAction>& presses);

    Vec2 delivered_;
};

}  // namespace engine
