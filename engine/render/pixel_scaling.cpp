#include "engine/render/pixel_scaling.hpp"

#include <cstring>

namespace engine {
namespace {

// One target row; a loop per factor so that the compiler can widen the common ones.
template <int kScale>
void RepeatRow(const uint32_t* __restrict from, int width, uint32_t* __restrict to) {
    for (int x = 0; x < width; ++x) {
        for (int k = 0; k < kScale; ++k)
            to[x * kScale + k] = from[x];
    }
}

void RepeatRowAnyScale(const uint32_t* __restrict from, int width, int scale, uint32_t* __restrict to) {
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
        switch (scale) {
            case 1:
                std::memcpy(row, source, rowBytes);
                break;
            case 2:
                RepeatRow<2>(source, width, row);
                break;
            case 3:
                RepeatRow<3>(source, width, row);
                break;
            case 4:
                RepeatRow<4>(source, width, row);
                break;
            default:
                RepeatRowAnyScale(source, width, scale, row);
                break;
        }
        // The other rows of the square are copies of the first.
        for (int k = 1; k < scale; ++k)
            std::memcpy(first + k * toPitch, first, rowBytes);
    }
}

}  // namespace engine
