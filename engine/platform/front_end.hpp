#pragma once
// What a platform front end provides to the frame loop: the window and its events, or nothing.

#include <chrono>

namespace engine {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Handles pending window and input events; false once the user closed the window.
    virtual bool PumpEvents() = 0;
    // Shows the frame that the draw phase produced.
    virtual void Present() = 0;
    // Sleeps so that frames start at the target rate (0: no wait beyond vsync).
    virtual void WaitForNextFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) = 0;
};

// Frames at a steady rate: each frame is due one period after the one before (not after the moment
// the last one happened to end), so that a sleep that wakes late is made up in the next frame instead
// of lowering the rate. Far behind (a stall), it starts again from now.
class FramePacer {
public:
    void Wait(int targetFrameRate, std::chrono::steady_clock::time_point frameStart);

private:
    std::chrono::steady_clock::time_point due_{};
};

// Runs frames as fast as they come: the headless runner, and a windowed run without a display.
class PlainFrontEnd : public FrontEnd {
public:
    bool PumpEvents() override { return true; }
    void Present() override {}
    void WaitForNextFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) override;

private:
    FramePacer pacer_;
};

}  // namespace engine
