#include "engine/render/pixel_scaling.hpp"

#include <cstring>

namespace engine {
namespace {

// One target row. The frame is twice the world picture's size, so doubling has a loop of its own that
// the compiler can widen.
void DoubleRow(const uint32_t* __restrict from, int width, uint32_t* __restrict to) {
    for (int x = 0; x < width; ++x) {
        to[2 * x] = from[x];
        to[2 * x + 1] = from[x];
    }
}

void RepeatRow(const uint32_t* __restrict from, int width, int scale, uint32_t* __restrict to) {
    for (int x = 0; x < width; ++x) {
        for (int k = 0; k < scale; ++k)
            to[x * scale + k] = from[x];
    }
}

}  // namespace

void RepeatPixels(const uint32_t* from, int width, int height, int scale, uint8_t* to, size_t toPitch) {
    if (width <= 0 || height <= 0 || scale <= 0) return;
    size_t rowBytes = static_cast<size_t>(width) * scale * sizeof(uint32_t);
    for (int y = 0; y < height; ++y) {
        const uint32_t* source = from + static_cast<size_t>(y) * width;
        uint8_t* first = to + static_cast<size_t>(y) * scale * toPitch;
        auto* row = reinterpret_cast<uint32_t*>(first);
        if (scale == 1) {
            std::memcpy(row, source, rowBytes);
        } else if (scale == 2) {
            DoubleRow(source, width, row);
        } else {
            RepeatRow(source, width, scale, row);
        }
        // The other rows of the square are copies of the first.
        for (int k = 1; k < scale; ++k)
            std::memcpy(first + k * toPitch, first, rowBytes);
    }
}

}  // namespace engine
