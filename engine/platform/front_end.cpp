#include "engine/platform/front_end.hpp"

#include <thread>

namespace engine {

void PlainFrontEnd::WaitForNextFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) {
    if (targetFrameRate <= 0) return;
    auto next = frameStart + std::chrono::duration<double>(1.0 / targetFrameRate);
    std::this_thread::sleep_until(next);
}

}  // namespace engine
