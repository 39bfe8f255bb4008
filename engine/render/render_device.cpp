#include "engine/render/render_device.hpp"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
namespace {

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
}

PixelImage ReadTarget(SDL_Renderer* renderer, int width, int height) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), width * 4) !=
        0) {
        log::Error(std::string("render: cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace

std::shared_ptr<RenderDevice> RenderDevice::CreateOffscreen() {
    std::shared_ptr<RenderDevice> device(new RenderDevice());
    device->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (device->surface_) device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
    if (!device->renderer_) {
        log::Error(std::string("render: cannot make the off-screen renderer: ") + SDL_GetError());
        return nullptr;
    }
    device->software_ = true;
    return device;
}

std::shared_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool vsync) {
    std::shared_ptr<RenderDevice> device(new RenderDevice());
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    device->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | flags);
    if (!device->renderer_) device->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | flags);
    if (!device->renderer_) {
        log::Error(std::string("render: cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    device->window_ = window;
    device->software_ = IsSoftwareRenderer(device->renderer_);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device->renderer_, &info);
    log::Info(std::string("render: drawing the window with SDL's ") + info.name + " renderer");
    device->frame_ = SDL_CreateTexture(device->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       kLogicalWidth, kLogicalHeight);
    if (!device->frame_) {
        log::Error(std::string("render: cannot make the frame texture: ") + SDL_GetError());
        return nullptr;
    }
    return device;
}

RenderDevice::~RenderDevice() {
    text_.reset();  // its textures belong to the renderer
    for (auto& [serial, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void RenderDevice::BindFrame() {
    SDL_SetRenderTarget(renderer_, frame_);
}

PixelImage RenderDevice::ReadFrame() {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    PixelImage image = ReadTarget(renderer_, kLogicalWidth, kLogicalHeight);
    SDL_SetRenderTarget(renderer_, previous);
    return image;
}

RenderDevice::Viewport RenderDevice::CurrentViewport() const {
    if (!window_) return {};
    int width = kLogicalWidth, height = kLogicalHeight;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    Viewport v;
    v.scale =
        std::min(static_cast<float>(width) / kLogicalWidth, static_cast<float>(height) / kLogicalHeight);
    if (v.scale <= 0) v.scale = 1;
    v.x = std::floor((width - kLogicalWidth * v.scale) / 2);
    v.y = std::floor((height - kLogicalHeight * v.scale) / 2);
    return v;
}

void RenderDevice::Present(PixelImage* windowCapture) {
    if (!window_) {
        if (windowCapture) *windowCapture = ReadFrame();
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Viewport v = CurrentViewport();
    // Whole-number scales keep pixel art crisp; in between, filtering avoids uneven pixel widths.
    bool whole = std::fabs(v.scale - std::round(v.scale)) < 0.001f;
    SDL_SetTextureScaleMode(frame_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_FRect target{v.x, v.y, kLogicalWidth * v.scale, kLogicalHeight * v.scale};
    SDL_RenderCopyF(renderer_, frame_, nullptr, &target);
    if (windowCapture) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        *windowCapture = ReadTarget(renderer_, width, height);
    }
    SDL_RenderPresent(renderer_);
}

Vec2 RenderDevice::WindowToLogical(Vec2 windowPoint) const {
    if (!window_) return windowPoint;
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // High-DPI windows have more drawable pixels than window points.
    Vec2 pixel{windowPoint.x * outputWidth / std::max(windowWidth, 1),
               windowPoint.y * outputHeight / std::max(windowHeight, 1)};
    Viewport v = CurrentViewport();
    return {(pixel.x - v.x) / v.scale, (pixel.y - v.y) / v.scale};
}

Vec2 RenderDevice::NormalizedToLogical(Vec2 normalized) const {
    if (!window_) return {normalized.x * kLogicalWidth, normalized.y * kLogicalHeight};
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    return WindowToLogical({normalized.x * windowWidth, normalized.y * windowHeight});
}

SDL_Texture* RenderDevice::TextureFor(const Sprite& sprite) {
    auto it = textures_.find(sprite.serial);
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (sprite.width > 0 && sprite.height > 0) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    sprite.width, sprite.height);
    }
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, sprite.pixels.data(), sprite.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    } else {
        log::Error("render: cannot make a texture for \"" + sprite.path + "\": " + SDL_GetError());
    }
    textures_[sprite.serial] = texture;
    return texture;
}

TextRenderer& RenderDevice::Text() {
    if (!text_) text_ = std::make_unique<TextRenderer>(renderer_);
    return *text_;
}

}  // namespace engine
