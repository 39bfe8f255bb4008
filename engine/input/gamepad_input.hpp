#pragma once
// Gamepads (SDL game controllers) as sources of the actions, plugged in and out while the game runs. Each
// pad's move value is its left stick (zero inside the dead zone, otherwise its own magnitude up to 1)
// plus its bound d-pad buttons (-1, 0 or 1 per axis); a bound button going down is one jump or use press.
// SDL's game-controller subsystem must be initialised for pads to be announced.

#include <SDL.h>

#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_bindings.hpp"
#include "engine/scene/world.hpp"

namespace engine {

class InputActions;

class GamepadInput : public WorldService {
public:
    explicit GamepadInput(World& world);
    ~GamepadInput() override;
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    void SetBindings(const input::InputBindings& bindings);
    // Controller added and removed, button and axis events; other events are ignored.
    void HandleEvent(const SDL_Event& event);
    int ConnectedCount() const { return static_cast<int>(pads_.size()); }
    // The instance id of a pad without a device, plugged in on first use, for the script's button
    // events: they then take the same path as a real pad's.
    SDL_JoystickID ScriptedPad();
    // Closes every pad, before SDL's game-controller subsystem shuts down.
    void DisconnectAll();

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        int source = 0;
        Vec2 stick;  // raw, y up
        std::vector<SDL_GameControllerButton> held;
    };

    Pad* FindPad(SDL_JoystickID id);
    void Connect(int deviceIndex);
    void Disconnect(SDL_JoystickID id);
    bool Held(const Pad& pad, input::BoundAction action) const;
    void Refresh(Pad& pad);

    InputActions& actions_;
    input::InputBindings bindings_;
    std::vector<Pad> pads_;
};

}  // namespace engine
