/*
 * Moves pictures between memory and PNG files by way of SDL surfaces, and counts colours for
 * checks. In memory the rows are tightly packed, while a surface may pad its rows, so loading
 * converts the format and then copies row by row.
 */
#include "engine/render/pixel_image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/core/log.hpp"

namespace engine {

bool PixelImage::IsUniform() const {
    return pixels.empty() ||
           std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p == pixels[0]; });
}

size_t PixelImage::DistinctColours() const {
    // The set holds each colour once, alpha included, so pixels differing only in alpha count
    // separately; an empty picture gives 0.
    return std::unordered_set<uint32_t>(pixels.begin(), pixels.end()).size();
}

bool SavePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0) {
        log::Error("render: nothing to write to " + file.string());
        return false;
    }
    // A failure to create the folder is not reported here; it shows up as a failed save below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The surface borrows the image's pixels instead of copying them, so they must outlive it, and
    // freeing the surface leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log::Error("render: cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    int status = IMG_SavePNG(surface, file.string().c_str());
    // Freed before the status is looked at, so success and failure both release it.
    SDL_FreeSurface(surface);
    if (status != 0) {
        log::Error("render: cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::optional<PixelImage> LoadPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        log::Error("render: cannot read " + file.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    // A PNG may load with a palette or in another channel order; after this each pixel is one
    // 32-bit value, as PixelImage expects.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        log::Error("render: cannot convert " + file.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    PixelImage image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The source steps by pitch, which may exceed width x 4 bytes, so a single copy of the
        // whole block could skew the rows.
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * argb->w,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

}  // namespace engine
