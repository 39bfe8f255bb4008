#pragma once
// The light map of one frame, computed on the CPU at the world pass's resolution: ambient light plus
// each point light, every channel clamped to full when applied. A point light is at full strength
// within its inner radius and fades smoothly to nothing at its radius (quadratically in the squared
// distance, which needs no square roots per pixel). Both drawing paths use the map: a software device
// multiplies the world's pixels by it directly, a GPU device draws its packed pixels with a multiplying
// blend.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct PointLightPixels {
    Vec2 centre;  // target pixels (rounded to whole pixels)
    float radius = 0;
    float innerRadius = 0;
    Color color;  // already scaled by the light's intensity
};

class LightMap {
public:
    void Compute(int width, int height, Color ambient, const std::vector<PointLightPixels>& lights);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Opaque 0xFFRRGGBB, one per target pixel, each channel clamped to full.
    const std::vector<uint32_t>& Pixels() const;
    // Multiplies 0xAARRGGBB pixels of the same size by the map, channel by channel; alpha is kept.
    void MultiplyInto(std::vector<uint32_t>& pixels) const;

private:
    int width_ = 0;
    int height_ = 0;
    // Light per channel (1 is full; more is clamped when applied).
    std::vector<float> red_, green_, blue_;
    mutable std::vector<uint32_t> packed_;
    mutable bool packedValid_ = false;
};

}  // namespace engine
