#pragma once
// A captured frame in memory: what screenshots write and tests compare.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// A rectangle of whole pixels of a picture (origin top left).
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelBox&) const = default;
};

// A rectangle on a drawing target, in pixels that may be fractional (origin top left).
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct PixelImage {
    int width = 0;
    int height = 0;
    // 0xAARRGGBB, rows top to bottom.
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // True when there are no pixels or every pixel has the same colour.
    bool IsUniform() const;
    // Number of distinct colours (for "not blank" checks).
    size_t DistinctColours() const;
};

// Writes the image as a PNG, creating the folder; logs one line and returns false on failure.
bool SavePng(const PixelImage& image, const std::filesystem::path& file);
// Reads a PNG (any format SDL_image reads); nothing, with a log line, when it cannot.
std::optional<PixelImage> LoadPng(const std::filesystem::path& file);

}  // namespace engine
