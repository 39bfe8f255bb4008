#include "engine/render/sprite.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "engine/scene/load_report.hpp"

namespace engine {
namespace {

uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::vector<uint32_t> pixels) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->pixels = std::move(pixels);
    sprite->serial = NextSerial();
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
