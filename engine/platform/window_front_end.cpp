#include "engine/platform/window_front_end.hpp"

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/platform/platform_events.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {
// Set as the program starts (before main), so that the first frame's time counts the whole launch.
const std::chrono::steady_clock::time_point g_launched = std::chrono::steady_clock::now();

long MillisecondsSinceLaunch() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_launched)
            .count());
}
}  // namespace

WindowFrontEnd::~WindowFrontEnd() {
    // This object's hold on the device is released before the window the device draws to is
    // destroyed.
    device_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
        // Everything else is detached by now; SDL_Quit also closes what SDL opened for the desktop (D-Bus).
        SDL_Quit();
    }
}

bool WindowFrontEnd::Open() {
    if (device_) return true;
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error(std::string("platform: cannot open a window: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow("余烬 Embers", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLogicalWidth,
                               kLogicalHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log::Error(std::string("platform: cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kLogicalWidth / 4, kLogicalHeight / 4);
    device_ = RenderDevice::CreateForWindow(window_, true);
    if (!device_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    // Shown black at once, while sound, fonts and the first scene load.
    device_->BindFrame();
    SDL_SetRenderDrawColor(device_->Sdl(), 0, 0, 0, 255);
    SDL_RenderClear(device_->Sdl());
    device_->Present();
    log::Info("platform: the window is open " + std::to_string(MillisecondsSinceLaunch()) +
              " ms after launch");
    return true;
}

void WindowFrontEnd::ToggleFullscreen() {
    // Full screen is a window without borders covering its display, not the window manager's full-screen
    // state: a manager that grants that late or not at all (or none, under a bare X server) left SDL
    // believing in a size the window did not have, and the frame was drawn cropped to a corner. Moving
    // and sizing a window every manager does, and the window reports its real size back.
    if (!fullscreen_) {
        SDL_Rect bounds;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
            log::Warning(std::string("platform: cannot switch full screen: ") + SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = !fullscreen_;
}

bool WindowFrontEnd::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        platform::HandleEvent(event);
    }
    return open;
}

void WindowFrontEnd::Present() {
    if (!device_) return;
    if (!presented_) {
        presented_ = true;
        log::Info("platform: the first frame is shown " + std::to_string(MillisecondsSinceLaunch()) +
                  " ms after launch");
    }
    if (captures_.empty()) {
        device_->Present();
        return;
    }
    PixelImage shown;
    device_->Present(&shown);
    for (const auto& file : captures_) {
        if (SavePng(shown, file)) log::Info("platform: window capture " + file.string());
    }
    captures_.clear();
}

void WindowFrontEnd::WaitForNextFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) {
    pacer_.Wait(targetFrameRate, frameStart);
}

void WindowFrontEnd::RequestWindowCapture(std::filesystem::path file) {
    captures_.push_back(std::move(file));
}

namespace platform {
namespace {
struct WindowState {
    WindowFrontEnd window;
    bool tried = false;
    bool open = false;
};
WindowState& State() {
    static WindowState state;
    return state;
}
}  // namespace

WindowFrontEnd* OpenWindow() {
    WindowState& state = State();
    if (!state.tried) {
        state.tried = true;
        state.open = state.window.Open();
        if (!state.open) log::Warning("platform: running without a window");
    }
    return Window();
}

WindowFrontEnd* Window() {
    WindowState& state = State();
    return state.open ? &state.window : nullptr;
}

void HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        SDL_Keycode key = event.key.keysym.sym;
        bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
            if (WindowFrontEnd* window = Window()) window->ToggleFullscreen();
        }
        if (key == SDLK_F12) {
            if (World* world = World::Current()) {
                std::filesystem::path file = render::NextScreenshotFile();
                world->Service<Renderer>().RequestScreenshot(file, [world, file](bool written) {
                    world->Service<UiSystem>().ShowNotice(written ? "截图已保存：" + file.filename().string()
                                                                  : "截图没能保存");
                });
            }
        }
    }
    DispatchEvent(event);
}

void InjectEvent(const SDL_Event& event) {
    if (Window()) {
        SDL_Event copy = event;
        copy.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&copy);
        return;
    }
    HandleEvent(event);
}

}  // namespace platform

}  // namespace engine
