/*
 * Paces frames by sleeping until a due time that advances by one period per frame.
 */
#include "engine/platform/front_end.hpp"

#include <thread>

namespace engine {

void FramePacer::Wait(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) {
    if (targetFrameRate <= 0) {
        due_ = {};
        return;
    }
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    const auto now = std::chrono::steady_clock::now();
    // At 50 frames per second, waking 5 ms late shortens the next sleep; more than 40 ms past the
    // last due time, pacing restarts from frameStart.
    if (due_ == std::chrono::steady_clock::time_point{} || now - due_ > 2 * period) due_ = frameStart;
    due_ += period;
    std::this_thread::sleep_until(due_);
}

void PlainFrontEnd::WaitForNextFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) {
    pacer_.Wait(targetFrameRate, frameStart);
}

}  // namespace engine
