#include "engine/core/random.hpp"

#include <algorithm>
#include <random>

namespace engine::Random {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(kDefaultSeed);
    return generator;
}
}  // namespace

void Seed(uint32_t seed) {
    Generator().seed(seed);
}

float Range(float min, float max) {
    if (min > max) std::swap(min, max);
    if (min == max) return min;
    // Draw on a grid that includes both ends, so max itself can come out.
    constexpr uint32_t kSteps = 1u << 24;
    uint32_t step = std::uniform_int_distribution<uint32_t>(0, kSteps)(Generator());
    float t = static_cast<float>(step) / static_cast<float>(kSteps);
    return std::clamp(min + (max - min) * t, min, max);
}

int RangeInclusive(int min, int max) {
    if (min > max) std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(Generator());
}

}  // namespace engine::Random
