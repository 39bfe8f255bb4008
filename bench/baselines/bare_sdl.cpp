/*
 * Turns a LevelScreen into SDL textures once, in the constructor, so that DrawFrame() has only
 * copies to make. The constructor stops early when there is no renderer, which Ready() reports and
 * DrawFrame() checks. The LevelScreen is held by reference and its draw lists, lights and colours
 * are read again on each frame, so it must outlive this object and keep its pictures and lights in
 * the same order.
 */
#include "bench/baselines/bare_sdl.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace baselines {
namespace {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;

// The pixels are tightly packed, hence a pitch of `w * 4`, and SDL copies them, so the caller's
// buffer may go. The constructor stores even a null result, which keeps list positions equal to
// picture and light indices.
SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, const uint32_t* pixels) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// White at the centre out to the inner radius, fading to black at the radius, tinted by the light.
SDL_Texture* MakeGlow(SDL_Renderer* r, const LightDraw& light) {
    int size = std::max(1, static_cast<int>(std::ceil(light.radius * 2)));
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f);
            // With radius 10 and inner 4, a pixel at distance 7 gets 1 - 3/6 = 0.5, so a channel
            // of 255 becomes 128. The corners lie beyond the radius and clamp to black.
            float f = d <= light.inner
                          ? 1
                          : std::clamp(1 - (d - light.inner) / (light.radius - light.inner), 0.0f, 1.0f);
            auto c = [f](uint8_t v) { return static_cast<uint32_t>(std::lround(v * f)); };
            // Alpha stays full because the fade is in the colour, which additive blending sums
            // into the light texture.
            pixels[static_cast<size_t>(y) * size + x] =
                0xFF000000u | c(light.r) << 16 | c(light.g) << 8 | c(light.b);
        }
    }
    SDL_Texture* t = MakeTexture(r, size, size, pixels.data());
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
    return t;
}

}  // namespace

BareSdlScreen::BareSdlScreen(const LevelScreen& screen) : screen_(screen) {
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (frame_) renderer_ = SDL_CreateSoftwareRenderer(frame_);
    if (!renderer_) return;
    world_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               screen.worldWidth, screen.worldHeight);
    light_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               screen.worldWidth, screen.worldHeight);
    // The world covers the whole frame, so it is copied without blending; the light texture
    // multiplies what lies under it.
    SDL_SetTextureBlendMode(world_, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(light_, SDL_BLENDMODE_MOD);
    for (const Picture& p : screen.pictures)
        pictures_.push_back(MakeTexture(renderer_, p.width, p.height, p.pixels.data()));
    for (const LightDraw& light : screen.lights)
        glows_.push_back(MakeGlow(renderer_, light));
    if (!TTF_WasInit()) TTF_Init();
    for (const TextDraw& t : screen.texts) {
        TTF_Font* font = TTF_OpenFont(t.fontFile.c_str(), t.pixelSize);
        if (!font) continue;
        // Rendered white so that colour modulation gives the exact text colour: 255 scaled by
        // `t.r` is `t.r`.
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = t.wrapWidth > 0
                             ? TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), white, t.wrapWidth)
                             : TTF_RenderUTF8_Blended(font, t.text.c_str(), white);
        TTF_CloseFont(font);
        if (!s) continue;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, s);
        if (texture) {
            SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
            SDL_SetTextureAlphaMod(texture, t.a);
            texts_.push_back({texture, t.x, t.y, s->w, s->h});
        }
        SDL_FreeSurface(s);
    }
}

// Textures belong to the renderer and the renderer draws into `frame_`, so the order must be
// textures, renderer, surface.
BareSdlScreen::~BareSdlScreen() {
    for (SDL_Texture* t : pictures_)
        if (t) SDL_DestroyTexture(t);
    for (SDL_Texture* t : glows_)
        if (t) SDL_DestroyTexture(t);
    for (const Text& t : texts_)
        SDL_DestroyTexture(t.texture);
    if (world_) SDL_DestroyTexture(world_);
    if (light_) SDL_DestroyTexture(light_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (frame_) SDL_FreeSurface(frame_);
}

void BareSdlScreen::DrawFrame() {
    if (!renderer_) return;
    auto draw = [this](const PictureDraw& d) {
        SDL_Texture* t = pictures_[d.picture];
        if (!t) return;
        // Draws of one picture share a texture, so alpha is set each time; otherwise the last
        // draw's value would carry over.
        SDL_SetTextureAlphaMod(t, d.alpha);
        SDL_FRect to{d.x, d.y, d.w, d.h};
        SDL_RenderCopyExF(renderer_, t, nullptr, &to, 0, nullptr,
                          d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    };
    SDL_SetRenderTarget(renderer_, world_);
    SDL_SetRenderDrawColor(renderer_, screen_.background[0], screen_.background[1], screen_.background[2],
                           255);
    SDL_RenderClear(renderer_);
    for (const PictureDraw& d : screen_.world)
        draw(d);
    if (screen_.lit) {
        // Glows add up on top of the ambient colour, then the sum multiplies the world: a channel
        // of 200 under a light of 128 ends near 100.
        SDL_SetRenderTarget(renderer_, light_);
        SDL_SetRenderDrawColor(renderer_, screen_.ambient[0], screen_.ambient[1], screen_.ambient[2], 255);
        SDL_RenderClear(renderer_);
        for (size_t i = 0; i < glows_.size(); ++i) {
            if (!glows_[i]) continue;
            const LightDraw& l = screen_.lights[i];
            SDL_FRect to{l.x - l.radius, l.y - l.radius, 2 * l.radius, 2 * l.radius};
            SDL_RenderCopyF(renderer_, glows_[i], nullptr, &to);
        }
        SDL_SetRenderTarget(renderer_, world_);
        SDL_RenderCopy(renderer_, light_, nullptr, nullptr);
    }
    // The null target is `frame_` itself. The world fills it, so no clear is needed, and the
    // interface comes afterwards so that the light does not darken it.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, world_, nullptr, nullptr);
    for (const PictureDraw& d : screen_.interface)
        draw(d);
    for (const Text& t : texts_) {
        SDL_FRect to{t.x, t.y, static_cast<float>(t.w), static_cast<float>(t.h)};
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &to);
    }
    // SDL may hold draws in a queue; flushing runs them before the return, so a timed call
    // includes them.
    SDL_RenderFlush(renderer_);
}

}  // namespace baselines
