#pragma once
// The windowed front end: an SDL window titled "余烬 Embers" showing the 1280x720 frame scaled to fit
// with black bars, resizable and high-DPI aware, full screen on F11 or Alt+Enter, a screenshot on F12.
// PumpEvents hands every SDL event to the platform's event listeners (input, user interface).

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/front_end.hpp"

struct SDL_Window;
union SDL_Event;

namespace engine {

class RenderDevice;

class WindowFrontEnd : public FrontEnd {
public:
    WindowFrontEnd() = default;
    ~WindowFrontEnd() override;
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // Opens the window and its renderer; false (with a log line) when there is no display.
    bool Open();
    bool IsOpen() const { return device_ != nullptr; }
    const std::shared_ptr<RenderDevice>& Device() const { return device_; }
    SDL_Window* SdlWindow() const { return window_; }

    bool PumpEvents() override;
    void Present() override;
    void WaitForNextFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) override;

    // Writes what the window shows (bars included) after the next frame is presented.
    void RequestWindowCapture(std::filesystem::path file);
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }

private:
    SDL_Window* window_ = nullptr;
    std::shared_ptr<RenderDevice> device_;
    bool fullscreen_ = false;
    // Where the window was and how big, to go back there from full screen.
    struct Placement {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;
    bool presented_ = false;
    FramePacer pacer_;
    std::vector<std::filesystem::path> captures_;
};

namespace platform {

// The process's window, opened by the first call; nullptr (with a log line) when there is no display.
WindowFrontEnd* OpenWindow();
// The window once OpenWindow has opened it; nullptr before, and always in headless runs.
WindowFrontEnd* Window();
// The script commands of a window: "windowshot PATH", "window-click X Y", "window-touch X Y" (window
// points) and "window-size W H".
void RegisterWindowCommands();
// The script commands of real input events, in any run: "key NAME [down|up]", "button NAME [down|up]"
// and "touch X Y" (engine/platform/input_commands.cpp).
void RegisterInputCommands();

// What the event pump does with each event: F11 and Alt+Enter switch full screen, F12 takes a
// screenshot, and every event goes to the listeners (engine/platform/platform_events.hpp).
void HandleEvent(const SDL_Event& event);
// An event made by the script, as if a device had sent it: through the window's queue when there is a
// window, so that it keeps its place among real events, else handled at once.
void InjectEvent(const SDL_Event& event);

}  // namespace platform
}  // namespace engine
