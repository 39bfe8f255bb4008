// The script commands that make real input events, so that every keyboard, gamepad and touch behaviour
// can be played headless: the events take the path a device's would (engine/platform/window_front_end.hpp
// InjectEvent), through the same key handling, devices and interface.
//
//   key NAME [down|up]      an SDL key name ("Escape", "Return", "Down", "F11", "Space"); without down
//                           or up a press and a release
//   button NAME [down|up]   an SDL game-controller button name ("a", "b", "start", "dpdown") of a pad
//                           the script plugs in on first use
//   touch X Y               a finger's tap at frame pixel X Y (1280x720, from the top left)

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/input/gamepad_input.hpp"
#include "engine/platform/window_front_end.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script.hpp"

namespace engine::platform {
namespace {

enum class Presses { Both, Down, Up };

// "NAME [down|up]": the name and which halves of a press to make; nothing (logged) when malformed.
std::optional<std::pair<std::string, Presses>> NameAndPresses(const std::string& command,
                                                              const std::string& args, const char* what) {
    std::vector<std::string> words = SplitArgs(args);
    Presses presses = Presses::Both;
    if (words.size() == 2 && words[1] == "down") presses = Presses::Down;
    if (words.size() == 2 && words[1] == "up") presses = Presses::Up;
    if (words.empty() || words.size() > 2 || (words.size() == 2 && presses == Presses::Both)) {
        log::Error("script: " + command + " needs " + what + " and optionally down or up, got \"" + args +
                   "\"");
        return std::nullopt;
    }
    return std::pair{words[0], presses};
}

void Inject(Presses presses, const SDL_Event& down, const SDL_Event& up) {
    if (presses != Presses::Up) InjectEvent(down);
    if (presses != Presses::Down) InjectEvent(up);
}

void Key(const std::string& args) {
    auto parsed = NameAndPresses("key", args, "an SDL key name");
    if (!parsed) return;
    SDL_Keycode key = SDL_GetKeyFromName(parsed->first.c_str());
    if (key == SDLK_UNKNOWN) {
        log::Error("script: key: \"" + parsed->first + "\" is not an SDL key name");
        return;
    }
    SDL_Event down{};
    down.key.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = key;
    down.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_Event up = down;
    up.key.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    Inject(parsed->second, down, up);
}

void Button(const std::string& args) {
    auto parsed = NameAndPresses("button", args, "an SDL game-controller button name");
    if (!parsed) return;
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(parsed->first.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        log::Error("script: button: \"" + parsed->first + "\" is not an SDL game-controller button name");
        return;
    }
    World* world = World::Current();
    if (!world) return;
    SDL_Event down{};
    down.cbutton.type = SDL_CONTROLLERBUTTONDOWN;
    down.cbutton.state = SDL_PRESSED;
    down.cbutton.which = world->Service<GamepadInput>().ScriptedPad();
    down.cbutton.button = static_cast<Uint8>(button);
    SDL_Event up = down;
    up.cbutton.type = SDL_CONTROLLERBUTTONUP;
    up.cbutton.state = SDL_RELEASED;
    Inject(parsed->second, down, up);
}

void Touch(const std::string& args) {
    std::vector<std::string> words = SplitArgs(args);
    char* endX = nullptr;
    char* endY = nullptr;
    Vec2 at;
    if (words.size() == 2) {
        at.x = std::strtof(words[0].c_str(), &endX);
        at.y = std::strtof(words[1].c_str(), &endY);
    }
    if (words.size() != 2 || !endX || *endX || !endY || *endY) {
        log::Error("script: touch needs a frame position X Y, got \"" + args + "\"");
        return;
    }
    World* world = World::Current();
    RenderDevice* device = world ? world->Service<Renderer>().Device() : nullptr;
    if (!device) return;
    Vec2 normalized = device->LogicalToNormalized(at);
    SDL_Event down{};
    down.tfinger.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 1;
    down.tfinger.fingerId = 9;
    down.tfinger.x = normalized.x;
    down.tfinger.y = normalized.y;
    down.tfinger.pressure = 1;
    SDL_Event up = down;
    up.tfinger.type = SDL_FINGERUP;
    Inject(Presses::Both, down, up);
}

}  // namespace

void RegisterInputCommands() {
    ScriptCommands& commands = ScriptCommands::Instance();
    commands.Register("key", Key);
    commands.Register("button", Button);
    commands.Register("touch", Touch);
}

}  // namespace engine::platform
