#pragma once
// Random numbers for game logic. One seedable generator, so that a headless run with a fixed seed
// repeats exactly.

#include <cstdint>

namespace engine::Random {

// The seed every run starts from unless it is given another (--seed).
inline constexpr uint32_t kDefaultSeed = 20261223u;

void Seed(uint32_t seed);
// A float in the closed range [min, max] (either order).
float Range(float min, float max);
// An integer in the closed range [min, max] (either order).
int RangeInclusive(int min, int max);

}  // namespace engine::Random
