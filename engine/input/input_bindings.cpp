/*
 * Holds the default key and button bindings and converts bindings to and from JSON. Both
 * directions use the kEntries table, which ties an action to its place in the document, so
 * BindingsToJson writes the shape that ParseBindings reads. Parsing lays the document over the
 * defaults and stops at the first fault with an exception; the dotted path handed down to the
 * readers lets a BindingsError name the place.
 */
#include "engine/input/input_bindings.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace engine::input {
namespace {

struct ActionEntry {
    BoundAction action;
    const char* group;  // nullptr for a top-level action
    const char* name;
};

// Needs one row for each action. With a row missing the array still compiles, but its last slot
// has a null name, which FindEntry and BindingsToJson would then use.
constexpr std::array<ActionEntry, kBoundActionCount> kEntries{{
    {BoundAction::MoveLeft, "move", "left"},
    {BoundAction::MoveRight, "move", "right"},
    {BoundAction::MoveUp, "move", "up"},
    {BoundAction::MoveDown, "move", "down"},
    {BoundAction::Jump, nullptr, "jump"},
    {BoundAction::Use, nullptr, "use"},
    {BoundAction::Dash, nullptr, "dash"},
}};

// Gives "move.left" for a direction and "jump" for a top-level action; the result serves only the
// error messages.
std::string EntryPath(const ActionEntry& entry) {
    return entry.group ? std::string(entry.group) + "." + entry.name : std::string(entry.name);
}

const nlohmann::json& RequireObject(const nlohmann::json& value, const std::string& where) {
    if (!value.is_object()) throw BindingsError(where + " must be an object");
    return value;
}

// T appears only in the result, so the caller names it, while Convert is deduced. convert fills
// the value and returns false for a name it does not know, which ends the whole read. An empty
// list is valid and leaves the action without keys or without buttons.
template <class T, class Convert>
std::vector<T> ReadNames(const nlohmann::json& list, const std::string& where, const char* what,
                         Convert convert) {
    if (!list.is_array()) throw BindingsError(where + " must be a list of " + what + " names");
    std::vector<T> result;
    for (const auto& item : list) {
        if (!item.is_string()) throw BindingsError(where + " must be a list of " + what + " names");
        const std::string name = item.get<std::string>();
        T value{};
        if (!convert(name, value)) {
            throw BindingsError("unknown " + std::string(what) + " \"" + name + "\" in " + where);
        }
        result.push_back(value);
    }
    return result;
}

bool KeyFromName(const std::string& name, SDL_Keycode& key) {
    key = SDL_GetKeyFromName(name.c_str());
    return key != SDLK_UNKNOWN;
}

bool ButtonFromName(const std::string& name, SDL_GameControllerButton& button) {
    button = SDL_GameControllerGetButtonFromString(name.c_str());
    return button != SDL_CONTROLLER_BUTTON_INVALID;
}

// Replaces only the lists that are present. binding arrives holding the defaults, so {"keys":
// ["X"]} swaps the keys and keeps the default buttons, while an empty list removes them.
void ReadBinding(const nlohmann::json& value, const std::string& where, ActionBinding& binding) {
    RequireObject(value, where);
    for (const auto& [key, item] : value.items()) {
        if (key == "keys") {
            binding.keys = ReadNames<SDL_Keycode>(item, where + ".keys", "key", KeyFromName);
        } else if (key == "buttons") {
            binding.buttons = ReadNames<SDL_GameControllerButton>(item, where + ".buttons", "gamepad button",
                                                                  ButtonFromName);
        } else {
            throw BindingsError("unknown entry \"" + key + "\" in " + where + " (expected keys, buttons)");
        }
    }
}

const ActionEntry* FindEntry(const char* group, const std::string& name) {
    for (const auto& entry : kEntries) {
        // Matches when both groups are null or both are set with the same text. The first half
        // also keeps a null entry.group from reaching the string comparison. A top-level "left"
        // therefore finds nothing and is refused.
        bool sameGroup = (group == nullptr) == (entry.group == nullptr) &&
                         (!group || std::string_view(group) == entry.group);
        if (sameGroup && name == entry.name) return &entry;
    }
    return nullptr;
}

}  // namespace

// Does not set stickDeadZone, which keeps the initial value that InputBindings gives it.
InputBindings DefaultBindings() {
    InputBindings b;
    b[BoundAction::MoveLeft] = {{SDLK_LEFT, SDLK_a}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}};
    b[BoundAction::MoveRight] = {{SDLK_RIGHT, SDLK_d}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
    b[BoundAction::MoveUp] = {{SDLK_UP, SDLK_w}, {SDL_CONTROLLER_BUTTON_DPAD_UP}};
    b[BoundAction::MoveDown] = {{SDLK_DOWN, SDLK_s}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}};
    b[BoundAction::Jump] = {{SDLK_SPACE, SDLK_k}, {SDL_CONTROLLER_BUTTON_A}};
    b[BoundAction::Use] = {{SDLK_e, SDLK_j}, {SDL_CONTROLLER_BUTTON_X}};
    b[BoundAction::Dash] = {{SDLK_LSHIFT, SDLK_RSHIFT, SDLK_l}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}};
    return b;
}

InputBindings ParseBindings(const nlohmann::json& document) {
    // Starting from the defaults lets a file hold just its changes; an empty object gives the
    // defaults unchanged.
    InputBindings bindings = DefaultBindings();
    RequireObject(document, "the file");
    for (const auto& [key, value] : document.items()) {
        if (key == "stickDeadZone") {
            // The type test must come first: get on a string would throw the JSON library's own
            // error in place of this message.
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() >= 1) {
                throw BindingsError("stickDeadZone must be a number from 0 to below 1");
            }
            bindings.stickDeadZone = value.get<float>();
        } else if (key == "move") {
            RequireObject(value, "move");
            for (const auto& [direction, binding] : value.items()) {
                const ActionEntry* entry = FindEntry("move", direction);
                if (!entry) {
                    throw BindingsError("unknown direction \"" + direction +
                                        "\" in move (expected left, right, up, down)");
                }
                // The binding is changed in place, so directions that the file leaves out keep
                // their defaults.
                ReadBinding(binding, EntryPath(*entry), bindings[entry->action]);
            }
        } else if (const ActionEntry* entry = FindEntry(nullptr, key)) {
            ReadBinding(value, EntryPath(*entry), bindings[entry->action]);
        } else {
            throw BindingsError("unknown entry \"" + key +
                                "\" (expected move, jump, use, dash, stickDeadZone)");
        }
    }
    return bindings;
}

nlohmann::json BindingsToJson(const InputBindings& bindings) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : kEntries) {
        const ActionBinding& binding = bindings[entry.action];
        nlohmann::json keys = nlohmann::json::array();
        // Written as SDL's names, which KeyFromName turns back into keycodes: SDLK_LEFT becomes
        // "Left" and is read as SDLK_LEFT again.
        for (SDL_Keycode key : binding.keys)
            keys.push_back(SDL_GetKeyName(key));
        nlohmann::json buttons = nlohmann::json::array();
        for (SDL_GameControllerButton button : binding.buttons)
            buttons.push_back(SDL_GameControllerGetStringForButton(button));
        nlohmann::json value = {{"keys", keys}, {"buttons", buttons}};
        if (entry.group) {
            // The first direction creates the group object and the later ones join it, so the four
            // end up under one "move".
            document[entry.group][entry.name] = value;
        } else {
            document[entry.name] = value;
        }
    }
    document["stickDeadZone"] = bindings.stickDeadZone;
    return document;
}

}  // namespace engine::input
