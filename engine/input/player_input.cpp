#include "engine/input/player_input.hpp"

#include "engine/input/input_action_receiver.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

void PlayerInput::OnEnable() {
    Owner().GetWorld().Service<InputActions>().AddPlayer(*this);
}

void PlayerInput::OnDisable() {
    Owner().GetWorld().Service<InputActions>().RemovePlayer(*this);
}

void PlayerInput::Deliver(Vec2 move, const std::vector<PressAction>& presses) {
    // Receivers are looked up each time: behaviours come and go on the player during a level. Disabled
    // receivers hear the actions too, so that one enabled later does not act on a stale move value.
    // Walked in place, without a list: a receiver destroyed meanwhile stays in place until the frame
    // ends, and this input stops hearing once it is destroyed itself.
    if (move != delivered_) {
        delivered_ = move;
        Owner().ForEachComponent<InputActionReceiver>([&](InputActionReceiver* receiver) {
            if (IsAlive()) receiver->OnMove(move);
        });
    }
    for (PressAction press : presses) {
        Owner().ForEachComponent<InputActionReceiver>([&](InputActionReceiver* receiver) {
            if (!IsAlive()) return;
            switch (press) {
                case PressAction::Jump:
                    receiver->OnJump();
                    break;
                case PressAction::Use:
                    receiver->OnUse();
                    break;
                case PressAction::Dash:
                    receiver->OnDash();
                    break;
            }
        });
    }
}

}  // namespace engine
