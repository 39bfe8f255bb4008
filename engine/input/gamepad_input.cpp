/*
 * Turns SDL controller events into move values and presses for InputActions. Connecting a pad
 * opens a move source there and disconnecting closes it; in between, axis and button events update
 * the pad's stick and held buttons, and Refresh works out the move value again from both. Jump,
 * use and dash are sent at once when a button goes down. Events name a pad by its instance id,
 * except the added event, which carries a device index.
 */
#include "engine/input/gamepad_input.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/input/input_actions.hpp"
#include "engine/input/move_value.hpp"

namespace engine {
namespace {

using input::BoundAction;

bool Contains(const std::vector<SDL_GameControllerButton>& buttons, SDL_GameControllerButton button) {
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// Real pads have instance ids from 0 up.
constexpr SDL_JoystickID kScriptedPadId = -2;

// SDL axes run from -32768 to 32767 with y pointing down; the game's y points up.
float AxisValue(Sint16 raw) {
    // Dividing by 32767 lets a full push reach exactly 1; the other end, -32768, comes out just
    // below -1 and is clamped.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

GamepadInput::GamepadInput(World& world)
    : actions_(world.Service<InputActions>()), bindings_(input::DefaultBindings()) {}

GamepadInput::~GamepadInput() {
    // Each Disconnect closes a move source in actions_, so that service must still be alive here.
    DisconnectAll();
}

void GamepadInput::DisconnectAll() {
    // Disconnect erases from pads_, which would invalidate an iterator, so the loop takes the last
    // pad until none is left.
    while (!pads_.empty())
        Disconnect(pads_.back().id);
}

void GamepadInput::SetBindings(const input::InputBindings& bindings) {
    bindings_ = bindings;
    // A held button may stand for another direction now, so the move values are updated at once
    // instead of at each pad's next event.
    for (Pad& pad : pads_)
        Refresh(pad);
}

void GamepadInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Connect(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Disconnect(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = FindPad(event.caxis.which)) {
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    pad->stick.x = AxisValue(event.caxis.value);
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    pad->stick.y = -AxisValue(event.caxis.value);
                Refresh(*pad);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (Pad* pad = FindPad(event.cbutton.which)) {
                auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
                // held keeps a button once even if its down event repeats. The presses below are
                // sent for each down event, and a button bound to several actions presses all of
                // them.
                if (!Contains(pad->held, button)) pad->held.push_back(button);
                if (Contains(bindings_[BoundAction::Jump].buttons, button))
                    actions_.PressFromDevice(PressAction::Jump);
                if (Contains(bindings_[BoundAction::Use].buttons, button))
                    actions_.PressFromDevice(PressAction::Use);
                if (Contains(bindings_[BoundAction::Dash].buttons, button))
                    actions_.PressFromDevice(PressAction::Dash);
                Refresh(*pad);
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = FindPad(event.cbutton.which)) {
                std::erase(pad->held, static_cast<SDL_GameControllerButton>(event.cbutton.button));
                Refresh(*pad);
            }
            break;
        default:
            break;
    }
}

SDL_JoystickID GamepadInput::ScriptedPad() {
    // Later calls find the pad and return the same id. Its controller stays null, which tells
    // Disconnect that there is no device to close.
    if (!FindPad(kScriptedPadId)) {
        Pad pad;
        pad.id = kScriptedPadId;
        pad.source = actions_.OpenMoveSource();
        pads_.push_back(pad);
    }
    return kScriptedPadId;
}

GamepadInput::Pad* GamepadInput::FindPad(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    return it == pads_.end() ? nullptr : &*it;
}

void GamepadInput::Connect(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || FindPad(id)) return;  // announced twice (present at start-up and re-announced)
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log::Warning(std::string("input: cannot open the gamepad: ") + SDL_GetError());
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.id = id;
    pad.source = actions_.OpenMoveSource();
    // A stick already pushed when the pad is plugged in counts at once.
    pad.stick = {AxisValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                 -AxisValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY))};
    const char* name = SDL_GameControllerName(controller);
    log::Info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
    pads_.push_back(pad);
    Refresh(pads_.back());
}

void GamepadInput::Disconnect(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    // Takes the pad's value out of the summed move, so a pad unplugged with its stick pushed does
    // not keep the player moving.
    actions_.CloseMoveSource(it->source);
    // Copied out before the erase, which invalidates the iterator.
    SDL_GameController* controller = it->controller;
    pads_.erase(it);
    if (!controller) return;  // the script's pad
    // Shutting the subsystem down closes its controllers, so the handle may be closed here only
    // while the subsystem still runs.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(controller);
    log::Info("input: gamepad disconnected");
}

// With two buttons bound to one direction, the direction stays held until both are released.
bool GamepadInput::Held(const Pad& pad, BoundAction action) const {
    return std::any_of(pad.held.begin(), pad.held.end(),
                       [&](SDL_GameControllerButton b) { return Contains(bindings_[action].buttons, b); });
}

// The dead zone applies to the stick alone, so d-pad steps count in full. The clamp comes after
// the sum: 0.6 left from the stick plus 1 from d-pad right is 1.6, sent as 1.
void GamepadInput::Refresh(Pad& pad) {
    Vec2 dpad{input::DigitalAxis(Held(pad, BoundAction::MoveLeft), Held(pad, BoundAction::MoveRight)),
              input::DigitalAxis(Held(pad, BoundAction::MoveDown), Held(pad, BoundAction::MoveUp))};
    actions_.SetMove(pad.source,
                     input::ClampAxes(input::ApplyDeadZone(pad.stick, bindings_.stickDeadZone) + dpad));
}

}  // namespace engine
