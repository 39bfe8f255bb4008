#pragma once
// The keyboard as a source of the actions: bound keys held give the move value per axis (-1, 0 or 1, so
// opposite keys cancel), a bound key going down is one jump or use press (auto-repeat is not a press).

#include <SDL.h>

#include <vector>

#include "engine/input/input_bindings.hpp"
#include "engine/scene/world.hpp"

namespace engine {

class InputActions;

class KeyboardInput : public WorldService {
public:
    explicit KeyboardInput(World& world);
    ~KeyboardInput() override;
    KeyboardInput(const KeyboardInput&) = delete;
    KeyboardInput& operator=(const KeyboardInput&) = delete;

    void SetBindings(const input::InputBindings& bindings);
    // Key presses and releases; losing the window's focus releases every key (the release would go to
    // another window). Other events are ignored.
    void HandleEvent(const SDL_Event& event);

private:
    bool Held(input::BoundAction action) const;
    void Refresh();

    InputActions& actions_;
    int source_;
    input::InputBindings bindings_;
    std::vector<SDL_Keycode> held_;
};

}  // namespace engine
