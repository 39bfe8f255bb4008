/*
 * Decodes image files into sprites and measures their pixels. Loading finds the file, converts it
 * to 32-bit ARGB and copies the rows into a tightly packed array, which FromPixels turns into a
 * sprite with a new serial. Measure then fills in the opacity flag and the visible box, and has to
 * run again whenever the pixels change.
 */
#include "engine/render/sprite.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/resources/load_report.hpp"

namespace engine {
namespace {

// Counting starts at 1, so 0 stays the mark of a sprite that did not come from FromPixels. The
// atomic counter keeps serials distinct across threads.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

void Sprite::Measure() {
    opaque = false;
    visible = {};
    // With too few pixels for its size a sprite stays non-opaque with an empty box. Widening
    // before the multiplication avoids int overflow.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return;
    bool allOpaque = true;
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t alpha = pixels[static_cast<size_t>(y) * width + x] >> 24;
            allOpaque = allOpaque && alpha == 0xFF;
            if (alpha == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    opaque = allOpaque;
    // The bounds include their last pixel, hence the + 1: columns 3 to 7 are 5 wide. A fully
    // transparent sprite leaves x1 at -1 and keeps the empty box.
    if (x1 >= 0) visible = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::vector<uint32_t> pixels) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->pixels = std::move(pixels);
    sprite->serial = NextSerial();
    sprite->Measure();
    return sprite;
}

std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(std::string_view resourcePath) {
    auto file = resources::Locate(resourcePath, {".png"});
    if (!file) return nullptr;
    SDL_Surface* loaded = IMG_Load(file->string().c_str());
    if (!loaded) {
        ReportLoadProblem(file->string(), "", std::string("render: not a readable image: ") + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        ReportLoadProblem(file->string(), "",
                          std::string("render: cannot convert the image: ") + SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are copied one by one because SDL may pad them: the pitch can be larger than width
        // times 4.
        std::memcpy(pixels.data() + static_cast<size_t>(y) * argb->w,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    auto sprite = Sprite::FromPixels(std::string(resourcePath), argb->w, argb->h, std::move(pixels));
    SDL_FreeSurface(argb);
    return sprite;
}

}  // namespace engine
