#pragma once
// The light map of one frame, at the world pass's resolution: ambient light plus each point light,
// every channel clamped to full when applied. A point light is at full strength within its inner radius
// and fades smoothly to nothing at its radius (quadratically in the squared distance, which needs no
// square roots per pixel). Both drawing paths use the map: a software device multiplies the world's
// pixels by it directly, a GPU device draws its packed pixels with a multiplying blend.
//
// A light may be limited to a polygon (a view cone's fan): it then lights only the pixels whose centres
// lie inside the polygon, with the same fall-off from its centre.
//
// The map is never stored whole: each row of light is built in a small buffer just before the row of
// pixels that uses it, so the work stays in the cache and only lit spans cost more than the ambient.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct PointLightPixels {
    Vec2 centre;  // target pixels (rounded to whole pixels)
    float radius = 0;
    float innerRadius = 0;
    Color color;  // already scaled by the light's intensity
    // Target pixels; empty lights the whole disc. Read during Compute only.
    std::span<const Vec2> shape;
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
    // A light reduced to what its rows need, in doubled coordinates (pixel centres are whole there).
    struct Disc {
        int cx = 0, cy = 0;
        int y0 = 0, y1 = 0;  // rows it reaches, clipped to the map
        float outer = 0;     // 4 x radius squared
        float inverseSpan = 0;
        float r = 0, g = 0, b = 0;
        int edgeBegin = 0, edgeCount = 0;  // the shape's edges in edges_; none: the whole disc
    };
    struct Edge {
        float x0, y0, x1, y1;
    };
    // Builds row y of light into the row buffers: ambient, plus every disc that reaches the row.
    void BuildRow(int y) const;
    // Adds a disc's light to the pixels x0..x1 of the row whose squared distance budget is `rest`.
    void AddSpan(const Disc& d, float rest, int x0, int x1) const;

    int width_ = 0;
    int height_ = 0;
    float ambientR_ = 0, ambientG_ = 0, ambientB_ = 0;
    std::vector<Disc> discs_;
    std::vector<Edge> edges_;
    mutable std::vector<float> crossings_;
    mutable std::vector<float> rowR_, rowG_, rowB_;
    mutable std::vector<uint32_t> packed_;
    mutable bool packedValid_ = false;
};

}  // namespace engine
