#pragma once
// Which keys and gamepad buttons drive each action, as the player's "input.json" in the data folder
// lists them:
//
//   {"move": {"left":  {"keys": ["Left", "A"], "buttons": ["dpleft"]},
//             "right": {"keys": ["Right", "D"], "buttons": ["dpright"]},
//             "up":    {"keys": ["Up", "W"], "buttons": ["dpup"]},
//             "down":  {"keys": ["Down", "S"], "buttons": ["dpdown"]}},
//    "jump": {"keys": ["Space", "K"], "buttons": ["a"]},
//    "use":  {"keys": ["E", "J"], "buttons": ["x"]},
//    "dash": {"keys": ["Left Shift", "Right Shift", "L"], "buttons": ["rightshoulder"]},
//    "stickDeadZone": 0.25}
//
// Keys are SDL key names, buttons SDL game-controller button names ("a" is the south face button, "x"
// the west one). An entry left out keeps its default; the left stick always moves too.

#include <SDL.h>

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine::input {

enum class BoundAction { MoveLeft, MoveRight, MoveUp, MoveDown, Jump, Use, Dash };
inline constexpr int kBoundActionCount = 7;

struct ActionBinding {
    std::vector<SDL_Keycode> keys;
    std::vector<SDL_GameControllerButton> buttons;
    bool operator==(const ActionBinding&) const = default;
};

struct InputBindings {
    std::array<ActionBinding, kBoundActionCount> actions;
    // Stick deflections shorter than this (0..1) read as released.
    float stickDeadZone = 0.25f;

    ActionBinding& operator[](BoundAction action) { return actions[static_cast<int>(action)]; }
    const ActionBinding& operator[](BoundAction action) const { return actions[static_cast<int>(action)]; }
    bool operator==(const InputBindings&) const = default;
};

// Arrows and WASD move, Space and K jump, E and J use, either Shift and L dash; d-pad moves, south button
// jumps, west button uses, right shoulder button dashes.
InputBindings DefaultBindings();

// A file that cannot be understood; the message names the entry and the fault.
class BindingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bindings a document gives, starting from the defaults. Throws BindingsError.
InputBindings ParseBindings(const nlohmann::json& document);
nlohmann::json BindingsToJson(const InputBindings& bindings);

}  // namespace engine::input
