// Enlarging the world picture into the frame: every source pixel becomes a square of the target,
// whatever the factor, and rows wider than the picture (a frame's pitch) are left alone past it.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/pixel_scaling.hpp"

namespace embers::test {
namespace {

TEST(RepeatPixels, EverySourcePixelBecomesASquareOfTheTarget) {
    constexpr int kWidth = 7, kHeight = 5;
    std::vector<uint32_t> source(kWidth * kHeight);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203u);
    for (int scale : {1, 2, 3, 4, 5}) {
        // Two spare pixels at the end of every target row, which must stay untouched.
        size_t pitchPixels = static_cast<size_t>(kWidth * scale + 2);
        std::vector<uint32_t> target(pitchPixels * kHeight * scale, 0xDEADBEEFu);
        engine::RepeatPixels(source.data(), kWidth, kHeight, scale, reinterpret_cast<uint8_t*>(target.data()),
                             pitchPixels * sizeof(uint32_t));
        int wrong = 0;
        for (int y = 0; y < kHeight * scale; ++y) {
            for (int x = 0; x < kWidth * scale; ++x) {
                if (target[y * pitchPixels + x] != source[(y / scale) * kWidth + x / scale]) ++wrong;
            }
            if (target[y * pitchPixels + kWidth * scale] != 0xDEADBEEFu) ++wrong;
            if (target[y * pitchPixels + kWidth * scale + 1] != 0xDEADBEEFu) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
    }
}

}  // namespace
}  // namespace embers::test
