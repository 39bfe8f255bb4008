/*
 * Turns SDL key events into move values and presses for the world's InputActions. HandleEvent
 * keeps the list of keys that are down; Refresh works out the move from that list and the
 * bindings, then writes it to the move source that the constructor opens and the destructor
 * closes. Presses go out directly on key down and leave no state here.
 */
#include "engine/input/keyboard_input.hpp"

#include <algorithm>

#include "engine/input/input_actions.hpp"
#include "engine/input/move_value.hpp"

namespace engine {
namespace {

bool Contains(const std::vector<SDL_Keycode>& keys, SDL_Keycode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

using input::BoundAction;

KeyboardInput::KeyboardInput(World& world)
    : actions_(world.Service<InputActions>()),
      source_(actions_.OpenMoveSource()),
      bindings_(input::DefaultBindings()) {}

KeyboardInput::~KeyboardInput() {
    actions_.CloseMoveSource(source_);
}

void KeyboardInput::SetBindings(const input::InputBindings& bindings) {
    bindings_ = bindings;
    // Keys already down are kept, so they count for the move under the new bindings at once; no
    // press is sent for them.
    Refresh();
}

void KeyboardInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            if (event.key.repeat != 0) return;
            SDL_Keycode key = event.key.keysym.sym;
            if (!Contains(held_, key)) held_.push_back(key);
            // Tested separately, so a key bound to several actions presses each of them.
            if (Contains(bindings_[BoundAction::Jump].keys, key)) actions_.PressFromDevice(PressAction::Jump);
            if (Contains(bindings_[BoundAction::Use].keys, key)) actions_.PressFromDevice(PressAction::Use);
            if (Contains(bindings_[BoundAction::Dash].keys, key)) actions_.PressFromDevice(PressAction::Dash);
            Refresh();
            break;
        }
        case SDL_KEYUP:
            std::erase(held_, event.key.keysym.sym);
            Refresh();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                held_.clear();
                Refresh();
            }
            break;
        default:
            break;
    }
}

// With Left and A both down, releasing A leaves MoveLeft held by Left.
bool KeyboardInput::Held(BoundAction action) const {
    return std::any_of(held_.begin(), held_.end(),
                       [&](SDL_Keycode key) { return Contains(bindings_[action].keys, key); });
}

void KeyboardInput::Refresh() {
    // Down is the negative side, so Right and Up held give (1, 1).
    actions_.SetMove(source_, {input::DigitalAxis(Held(BoundAction::MoveLeft), Held(BoundAction::MoveRight)),
                               input::DigitalAxis(Held(BoundAction::MoveDown), Held(BoundAction::MoveUp))});
}

}  // namespace engine
