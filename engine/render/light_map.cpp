#include "engine/render/light_map.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Light as a byte: 255 is full, more is clamped.
uint32_t Byte(float v) {
    return static_cast<uint32_t>(std::min(v, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void LightMap::Compute(int width, int height, Color ambient, const std::vector<PointLightPixels>& lights) {
    width_ = width;
    height_ = height;
    packedValid_ = false;
    size_t count = static_cast<size_t>(width) * height;
    red_.assign(count, std::max(ambient.r, 0.0f));
    green_.assign(count, std::max(ambient.g, 0.0f));
    blue_.assign(count, std::max(ambient.b, 0.0f));
    for (const PointLightPixels& light : lights) {
        if (light.radius <= 0) continue;
        // Doubled coordinates keep pixel centres (x + 0.5) whole: d2 below is 4 x the squared distance.
        int cx = static_cast<int>(std::lround(light.centre.x)),
            cy = static_cast<int>(std::lround(light.centre.y));
        float outer = 4.0f * light.radius * light.radius;
        float innerR = std::clamp(light.innerRadius, 0.0f, light.radius * 0.999f);
        float inverseSpan = 1.0f / (outer - 4.0f * innerR * innerR);
        int reach = static_cast<int>(std::ceil(light.radius)) + 1;
        int y0 = std::max(0, cy - reach), y1 = std::min(height - 1, cy + reach);
        for (int y = y0; y <= y1; ++y) {
            float dy = static_cast<float>(2 * (y - cy) + 1);
            float rest = outer - dy * dy;
            if (rest <= 0) continue;
            // Only the pixels of this row inside the circle: |2 (x - cx) + 1| < sqrt(rest).
            int half = static_cast<int>(std::sqrt(rest));
            int x0 = std::max(0, cx + (-half - 1) / 2), x1 = std::min(width - 1, cx + (half - 1) / 2);
            float* __restrict red = red_.data() + static_cast<size_t>(y) * width;
            float* __restrict green = green_.data() + static_cast<size_t>(y) * width;
            float* __restrict blue = blue_.data() + static_cast<size_t>(y) * width;
            const float lr = light.color.r, lg = light.color.g, lb = light.color.b;
            // Plain float arithmetic without branches, so that the compiler does several pixels at once:
            // t runs from 0 at the radius to 1 within the inner radius, squared for a soft edge.
            for (int x = x0; x <= x1; ++x) {
                float dx = static_cast<float>(2 * (x - cx) + 1);
                float t = (rest - dx * dx) * inverseSpan;
                t = t < 0.0f ? 0.0f : t;
                t = t > 1.0f ? 1.0f : t;
                float f = t * t;
                red[x] += lr * f;
                green[x] += lg * f;
                blue[x] += lb * f;
            }
        }
    }
}

const std::vector<uint32_t>& LightMap::Pixels() const {
    if (packedValid_) return packed_;
    size_t count = red_.size();
    packed_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        packed_[i] = 0xFF000000u | (Byte(red_[i]) << 16) | (Byte(green_[i]) << 8) | Byte(blue_[i]);
    }
    packedValid_ = true;
    return packed_;
}

void LightMap::MultiplyInto(std::vector<uint32_t>& pixels) const {
    size_t count = std::min(pixels.size(), red_.size());
    const float* __restrict red = red_.data();
    const float* __restrict green = green_.data();
    const float* __restrict blue = blue_.data();
    uint32_t* __restrict p = pixels.data();
    auto scaled = [](uint32_t channel, float light) {
        light = light > 1.0f ? 1.0f : light;
        return static_cast<uint32_t>(static_cast<float>(channel) * light + 0.5f);
    };
    for (size_t i = 0; i < count; ++i) {
        uint32_t v = p[i];
        uint32_t cr = scaled((v >> 16) & 0xFF, red[i]);
        uint32_t cg = scaled((v >> 8) & 0xFF, green[i]);
        uint32_t cb = scaled(v & 0xFF, blue[i]);
        p[i] = (v & 0xFF000000u) | (cr << 16) | (cg << 8) | cb;
    }
}

}  // namespace engine
