#pragma once
// A sprite: one image file under the content root ("Sprites/Player/idle_0" is
// content/Sprites/Player/idle_0.png), decoded once and shared. In the world it measures its pixel size
// divided by its pixels per unit and pivots at its centre unless a drawer gives another pivot.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/resources/resources.hpp"

namespace engine {

inline constexpr float kPixelsPerUnit = 32.0f;

struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    // Straight (not premultiplied) 0xAARRGGBB, rows top to bottom.
    std::vector<uint32_t> pixels;
    float pixelsPerUnit = kPixelsPerUnit;
    // Distinguishes two sprites loaded at different times from the same path (texture caches key on it).
    uint64_t serial = 0;
    // Measured from the pixels when the sprite is made (FromPixels, or again by Measure after editing
    // them): every pixel fully opaque, so it can be drawn without blending; and the smallest box that
    // holds every pixel that is not fully transparent, the only part that needs drawing.
    bool opaque = false;
    PixelBox visible;

    void Measure();

    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

    // A sprite made in memory (generated art, tests); gets a fresh serial.
    static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                              std::vector<uint32_t> pixels);
};

// A missing file yields nothing without a log line (the field that named it reports); a file that is
// not a readable image reports one problem naming the file.
template <>
struct AssetLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
};

}  // namespace engine
