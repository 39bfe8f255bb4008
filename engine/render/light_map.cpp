/*
 * Turns ambient light and point lights into rows of float light, then packs them as pixels or
 * multiplies them into a picture. Compute comes first: it reduces the lights to clipped discs and
 * polygon edges and sizes the row buffers. Pixels and MultiplyInto then call BuildRow for one row
 * after another, and BuildRow calls AddSpan for each lit stretch. Those row buffers are mutable
 * and shared, so even the const methods of one map must not run at the same time.
 */
#include "engine/render/light_map.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Light as a byte: 255 is full, more is clamped.
uint32_t Byte(float v) {
    // Adding 0.5 rounds to the nearest byte: light 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint32_t>(std::min(v, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Copies all it needs from the lights, shape points included, so the caller's spans may end
// afterwards.
void LightMap::Compute(int width, int height, Color ambient, const std::vector<PointLightPixels>& lights) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    packedValid_ = false;
    ambientR_ = std::max(ambient.r, 0.0f);
    ambientG_ = std::max(ambient.g, 0.0f);
    ambientB_ = std::max(ambient.b, 0.0f);
    discs_.clear();
    edges_.clear();
    for (const PointLightPixels& light : lights) {
        if (light.radius <= 0) continue;
        Disc d;
        d.cx = static_cast<int>(std::lround(light.centre.x));
        d.cy = static_cast<int>(std::lround(light.centre.y));
        d.outer = 4.0f * light.radius * light.radius;
        // Kept just below the radius so that the span divided by on the next line stays above
        // zero.
        float innerR = std::clamp(light.innerRadius, 0.0f, light.radius * 0.999f);
        // Radius 10 with inner radius 5 gives outer 400 and a span of 400 - 100 = 300.
        d.inverseSpan = 1.0f / (d.outer - 4.0f * innerR * innerR);
        int reach = static_cast<int>(std::ceil(light.radius)) + 1;
        d.y0 = std::max(0, d.cy - reach);
        d.y1 = std::min(height_ - 1, d.cy + reach);
        // A light wholly off the map is dropped before its edges are stored.
        if (d.y0 > d.y1 || d.cx + reach < 0 || d.cx - reach >= width_) continue;
        d.r = light.color.r, d.g = light.color.g, d.b = light.color.b;
        if (!light.shape.empty()) {
            if (light.shape.size() < 3) continue;  // a shape without area lights nothing
            d.edgeBegin = static_cast<int>(edges_.size());
            d.edgeCount = static_cast<int>(light.shape.size());
            for (size_t i = 0; i < light.shape.size(); ++i) {
                Vec2 a = light.shape[i];
                Vec2 b = light.shape[(i + 1) % light.shape.size()];
                edges_.push_back({a.x, a.y, b.x, b.y});
            }
        }
        discs_.push_back(d);
    }
    // BuildRow and AddSpan never resize these, so they must match the width that spans are clipped
    // to.
    rowR_.resize(static_cast<size_t>(width_));
    rowG_.resize(static_cast<size_t>(width_));
    rowB_.resize(static_cast<size_t>(width_));
}

void LightMap::BuildRow(int y) const {
    std::fill(rowR_.begin(), rowR_.end(), ambientR_);
    std::fill(rowG_.begin(), rowG_.end(), ambientG_);
    std::fill(rowB_.begin(), rowB_.end(), ambientB_);
    for (const Disc& d : discs_) {
        if (y < d.y0 || y > d.y1) continue;
        // Odd in doubled coordinates: row cy gives 1 and row cy - 1 gives -1, so the light's
        // centre lies on a pixel corner.
        float dy = static_cast<float>(2 * (y - d.cy) + 1);
        float rest = d.outer - dy * dy;
        if (rest <= 0) continue;
        // Only the pixels of this row inside the circle: |2 (x - cx) + 1| < sqrt(rest).
        int half = static_cast<int>(std::sqrt(rest));
        // With rest 399, half is 19 and the span runs from cx - 10 to cx + 9, whose doubled
        // distances are -19 and 19.
        int x0 = std::max(0, d.cx + (-half - 1) / 2), x1 = std::min(width_ - 1, d.cx + (half - 1) / 2);
        if (d.edgeCount == 0) {
            AddSpan(d, rest, x0, x1);
            continue;
        }
        // A shaped light: the spans of the row's pixel centres that lie inside the polygon (even-odd).
        const float yc = static_cast<float>(y) + 0.5f;
        crossings_.clear();
        for (int i = d.edgeBegin; i < d.edgeBegin + d.edgeCount; ++i) {
            const Edge& e = edges_[static_cast<size_t>(i)];
            // Counting an end on the line as above it makes a shared corner cross once, keeps the
            // crossings paired and skips level edges, which would divide by zero.
            if ((e.y0 <= yc) == (e.y1 <= yc)) continue;
            crossings_.push_back(e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0));
        }
        std::sort(crossings_.begin(), crossings_.end());
        for (size_t i = 0; i + 1 < crossings_.size(); i += 2) {
            // Crossings at 2.3 and 5.5 light pixels 2 to 4; centre 5.5 falls to a span starting
            // there, so touching spans never light a pixel twice.
            int from = std::max(x0, static_cast<int>(std::ceil(crossings_[i] - 0.5f)));
            int to = std::min(x1, static_cast<int>(std::ceil(crossings_[i + 1] - 0.5f)) - 1);
            if (from <= to) AddSpan(d, rest, from, to);
        }
    }
}

void LightMap::AddSpan(const Disc& d, float rest, int x0, int x1) const {
    float* __restrict red = rowR_.data();
    float* __restrict green = rowG_.data();
    float* __restrict blue = rowB_.data();
    const float lr = d.r, lg = d.g, lb = d.b, inverseSpan = d.inverseSpan;
    // Plain float arithmetic without branches, so that the compiler does several pixels at once:
    // t runs from 0 at the radius to 1 within the inner radius, squared for a soft edge.
    for (int x = x0; x <= x1; ++x) {
        float dx = static_cast<float>(2 * (x - d.cx) + 1);
        // Radius 10, inner radius 5, dy 5 and dx 15: rest is 375, t is (375 - 225) / 300 = 0.5,
        // and a quarter of the light is added.
        float t = (rest - dx * dx) * inverseSpan;
        t = t < 0.0f ? 0.0f : t;
        t = t > 1.0f ? 1.0f : t;
        float f = t * t;
        red[x] += lr * f;
        green[x] += lg * f;
        blue[x] += lb * f;
    }
}

// Packs once per Compute; later calls return the same vector, which the next packing overwrites.
const std::vector<uint32_t>& LightMap::Pixels() const {
    if (packedValid_) return packed_;
    packed_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        BuildRow(y);
        uint32_t* out = packed_.data() + static_cast<size_t>(y) * width_;
        for (int x = 0; x < width_; ++x)
            out[x] = 0xFF000000u | (Byte(rowR_[x]) << 16) | (Byte(rowG_[x]) << 8) | Byte(rowB_[x]);
    }
    packedValid_ = true;
    return packed_;
}

// Works from the float rows, not the packed bytes, so the light itself is not rounded first.
void LightMap::MultiplyInto(std::vector<uint32_t>& pixels) const {
    auto scaled = [](uint32_t channel, float light) {
        light = light > 1.0f ? 1.0f : light;
        return static_cast<uint32_t>(static_cast<float>(channel) * light + 0.5f);
    };
    const int width = width_;
    // Stops at the last whole row the vector holds; a width of 0 gives no rows instead of a
    // division by zero.
    int rows = std::min(height_, width > 0 ? static_cast<int>(pixels.size() / width) : 0);
    for (int y = 0; y < rows; ++y) {
        BuildRow(y);
        const float* __restrict red = rowR_.data();
        const float* __restrict green = rowG_.data();
        const float* __restrict blue = rowB_.data();
        uint32_t* __restrict p = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            uint32_t v = p[x];
            uint32_t cr = scaled((v >> 16) & 0xFF, red[x]);
            uint32_t cg = scaled((v >> 8) & 0xFF, green[x]);
            uint32_t cb = scaled(v & 0xFF, blue[x]);
            p[x] = (v & 0xFF000000u) | (cr << 16) | (cg << 8) | cb;
        }
    }
}

}  // namespace engine
