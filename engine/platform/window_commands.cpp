// The script commands of the window: captures of what it shows, its size, and real SDL mouse and touch
// events through its queue.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/platform/window_front_end.hpp"
#include "engine/script/script.hpp"

namespace engine::platform {
namespace {

// "X Y" in window points (or a window size); false (and an error line) when malformed or without a
// window.
bool WindowPoint(const std::string& command, const std::string& args, float& x, float& y) {
    std::vector<std::string> parts = SplitArgs(args);
    char* endX = nullptr;
    char* endY = nullptr;
    if (parts.size() == 2) {
        x = std::strtof(parts[0].c_str(), &endX);
        y = std::strtof(parts[1].c_str(), &endY);
    }
    // The end pointers stay null unless there are exactly two parts, and a character left after a
    // number, as in "12px", fails too. On failure x and y may already be written, so callers must
    // go by the result.
    if (parts.size() != 2 || !endX || *endX || !endY || *endY) {
        log::Error("script: " + command + " needs a window position X Y, got \"" + args + "\"");
        return false;
    }
    // Callers use Window() without a null check after a true result, so this test has to stay.
    if (!Window()) {
        log::Error("script: " + command + ": this run has no window");
        return false;
    }
    return true;
}

// Real SDL events through the window's queue, as a player's mouse or finger would make them.
void PushMouseClick(float x, float y) {
    // The motion goes first, so that listeners see the pointer at the spot before the button goes
    // down there. Positions are cut to whole points: 100.7 becomes 100.
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    // SDL copies the event into its queue, so the local may go out of scope; listeners see it when
    // PumpEvents next polls.
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.button.type = type;
        b.button.timestamp = SDL_GetTicks();
        b.button.which = 0;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = static_cast<Sint32>(x);
        b.button.y = static_cast<Sint32>(y);
        SDL_PushEvent(&b);
    }
}

// A tap in place: down and up with no movement between. The window must exist, which WindowPoint
// has checked for the command.
void PushTouch(float x, float y) {
    int width = 1, height = 1;
    SDL_GetWindowSize(Window()->SdlWindow(), &width, &height);
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event f{};
        f.tfinger.type = type;
        f.tfinger.timestamp = SDL_GetTicks();
        // Down and up carry the same touch and finger ids, so that they read as one finger.
        f.tfinger.touchId = 1;
        f.tfinger.fingerId = 7;
        // SDL gives finger positions as fractions of the window, not points: x 640 in a window
        // 1280 wide becomes 0.5. The lower limit of 1 keeps a zero size from dividing.
        f.tfinger.x = x / std::max(width, 1);
        f.tfinger.y = y / std::max(height, 1);
        f.tfinger.pressure = 1;
        SDL_PushEvent(&f);
    }
}

}  // namespace

void RegisterWindowCommands() {
    ScriptCommands::Instance().Register("windowshot", [](const std::string& args) {
        if (args.empty()) {
            log::Error("script: windowshot needs a file name");
        } else if (WindowFrontEnd* window = Window()) {
            // The whole argument text is the path, so spaces in it are kept. This only queues the
            // file; Present writes it with the next frame shown.
            window->RequestWindowCapture(args);
        } else {
            log::Error("script: windowshot: this run has no window");
        }
    });
    ScriptCommands::Instance().Register("window-click", [](const std::string& args) {
        float x = 0, y = 0;
        if (WindowPoint("window-click", args, x, y)) PushMouseClick(x, y);
    });
    ScriptCommands::Instance().Register("window-size", [](const std::string& args) {
        float width = 0, height = 0;
        // The two numbers are read as a width and a height here, and their fractions are dropped.
        if (WindowPoint("window-size", args, width, height)) {
            SDL_SetWindowSize(Window()->SdlWindow(), static_cast<int>(width), static_cast<int>(height));
        }
    });
    ScriptCommands::Instance().Register("window-touch", [](const std::string& args) {
        float x = 0, y = 0;
        if (WindowPoint("window-touch", args, x, y)) PushTouch(x, y);
    });
}

}  // namespace engine::platform
