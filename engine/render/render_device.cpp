/*
 * Draws sprites into a frame of fixed logical size, then shows it in a window or hands it back as
 * pixels. On a GPU the frame is the texture frame_; otherwise it is surface_, drawn by SDL's
 * software renderer, and frame_ stays null. A frame starts with BindFrame, is filled by sprite and
 * text drawing, and is shown by Present, while EndFrame ages the cache of scaled copies. Scaled or
 * mirrored sprites go through that cache on the software path, and others use one texture per
 * sprite. The viewport links logical, window and output coordinates.
 */
#include "engine/render/render_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/pixel_scaling.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_painter.hpp"
#include "engine/resources/resources.hpp"

namespace engine {
namespace {

// A renderer that cannot be queried counts as not software.
bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
}

// Reads whatever target is bound, so callers bind the one they want first. A failed read gives an
// empty image of size 0 x 0.
PixelImage ReadTarget(SDL_Renderer* renderer, int width, int height) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    // The last argument is the row length in bytes, four for each ARGB pixel.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), width * 4) !=
        0) {
        log::Error(std::string("render: cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace

namespace render {

// A cheap check made before any renderer exists; true only means that trying one is worthwhile,
// and DrawsOnGpu gives the verdict.
bool MayHaveGpu() {
#ifdef __linux__
    // A GPU offers a render node; without one, GL falls back to drawing on the CPU.
    std::error_code ec;
    // With the error code passed in, a missing folder gives an empty loop and so false, not an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// Needs a live renderer, since the GL name can only be asked for once a context exists.
bool DrawsOnGpu(SDL_Renderer* renderer) {
    if (IsSoftwareRenderer(renderer)) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    // The prefix also matches the OpenGL ES renderers. Other accelerated backends are taken to be
    // GPUs without a further look.
    if (std::strncmp(info.name, "opengl", 6) != 0) return true;
    // Mesa's llvmpipe and softpipe, and other GLs that rasterise on the CPU, name themselves so.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    // An unknown name gets the benefit of the doubt and counts as a GPU.
    if (!name) return true;
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (text.find(cpu) != std::string::npos) return false;
    }
    return true;
}

}  // namespace render

// Returns nullptr on failure; the destructor then frees whatever part had been made.
std::shared_ptr<RenderDevice> RenderDevice::CreateOffscreen() {
    std::shared_ptr<RenderDevice> device(new RenderDevice());
    if (!device->MakeMemoryFrame()) {
        log::Error(std::string("render: cannot make the off-screen renderer: ") + SDL_GetError());
        return nullptr;
    }
    return device;
}

// Leaves frame_ null, which makes the surface the renderer's default target. If only the surface
// could be made, it stays in surface_ for the destructor to free.
bool RenderDevice::MakeMemoryFrame() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    software_ = renderer_ != nullptr;
    return software_;
}

// The window stays the caller's: the device keeps the pointer but never destroys it.
std::shared_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool vsync) {
    std::shared_ptr<RenderDevice> device(new RenderDevice());
    device->window_ = window;
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // A GPU draws the frame itself. Without one (no render node, or a GL that rasterises on the CPU),
    // the frame is drawn in memory as off screen and copied into the window's own framebuffer: SDL's
    // renderers would otherwise draw it again through textures at several times the cost.
    if (render::MayHaveGpu()) {
        device->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | flags);
        // The renderer has to be made before it can be judged, so a CPU one is thrown away here.
        // Clearing the pointer sends control to the memory path and spares the destructor a second
        // destroy.
        if (device->renderer_ && !render::DrawsOnGpu(device->renderer_)) {
            SDL_DestroyRenderer(device->renderer_);
            device->renderer_ = nullptr;
        }
    }
    if (device->renderer_) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(device->renderer_, &info);
        log::Info(std::string("render: drawing the window with SDL's ") + info.name + " renderer");
        // Drawing goes to this texture rather than to the window, so the frame keeps its logical
        // size whatever the window's size.
        device->frame_ = SDL_CreateTexture(device->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, kLogicalWidth, kLogicalHeight);
        if (!device->frame_) {
            log::Error(std::string("render: cannot make the frame texture: ") + SDL_GetError());
            return nullptr;
        }
        return device;
    }
    // The window's own framebuffer (shared memory on X11): left to itself, SDL would put a GL texture
    // behind it, and to choose it would first open a GL context, a quarter of a second at launch.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window's surface is requested now so that a failure shows at creation and not at the
    // first Present. The hint must be set before this call, which is what chooses the framebuffer.
    if (!device->MakeMemoryFrame() || !SDL_GetWindowSurface(window)) {
        log::Error(std::string("render: cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    log::Info("render: drawing the window in memory, shown through its framebuffer");
    return device;
}

// Order matters: textures go before the renderer that made them, and the renderer before the
// surface it draws into. Null textures are remembered failures and are skipped.
RenderDevice::~RenderDevice() {
    text_.reset();  // its textures belong to the renderer
    for (auto& [serial, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    for (auto& [key, scaled] : scaled_) {
        if (scaled.texture) SDL_DestroyTexture(scaled.texture);
    }
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// A null frame_ selects the renderer's default target, which on the memory path is the surface
// itself.
void RenderDevice::BindFrame() {
    SDL_SetRenderTarget(renderer_, frame_);
}

// Writes a picture straight into the memory frame, bypassing the renderer. It returns false
// without copying the picture when there is no surface, when the vector is too short, or when the
// enlargement is not one whole factor.
bool RenderDevice::FillFrameScaled(const std::vector<uint32_t>& pixels, int width, int height) {
    if (!surface_ || width <= 0 || height <= 0 || kLogicalWidth % width != 0 ||
        kLogicalHeight % height != 0 || pixels.size() < static_cast<size_t>(width) * height) {
        return false;
    }
    int scale = kLogicalWidth / width;
    // Both axes need the same factor: half the logical width with the full logical height gives 2
    // against 1 and is refused.
    if (kLogicalHeight / height != scale) return false;
    // Whatever SDL still has queued for the frame would otherwise land on top of the picture.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    RepeatPixels(pixels.data(), width, height, scale, static_cast<uint8_t*>(surface_->pixels),
                 static_cast<size_t>(surface_->pitch));
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return true;
}

// Puts the previous target back, so a capture in the middle of drawing does not redirect later
// draws.
PixelImage RenderDevice::ReadFrame() {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    PixelImage image = ReadTarget(renderer_, kLogicalWidth, kLogicalHeight);
    SDL_SetRenderTarget(renderer_, previous);
    return image;
}

// Fits the frame into the output at the largest scale that shows all of it, centred between bars.
// An output twice the logical width and three times the logical height gets scale 2, no side bars,
// and bars half a logical height tall above and below.
RenderDevice::Viewport RenderDevice::CurrentViewport() const {
    if (!window_) return {};
    int width = kLogicalWidth, height = kLogicalHeight;
    OutputSize(width, height);
    Viewport v;
    v.scale =
        std::min(static_cast<float>(width) / kLogicalWidth, static_cast<float>(height) / kLogicalHeight);
    // An output of size zero would give scale 0, and WindowToLogical divides by the scale.
    if (v.scale <= 0) v.scale = 1;
    v.x = std::floor((width - kLogicalWidth * v.scale) / 2);
    v.y = std::floor((height - kLogicalHeight * v.scale) / 2);
    return v;
}

// On the memory path the renderer only knows the logical-size surface, so the window itself has to
// be asked.
void RenderDevice::OutputSize(int& width, int& height) const {
    if (WindowFromMemory()) {
        SDL_GetWindowSizeInPixels(window_, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

// Without a window there is nothing to show and only the capture is filled. On the GPU path the
// window is left as the target, so BindFrame must run before the next frame is drawn.
void RenderDevice::Present(PixelImage* windowCapture) {
    if (!window_) {
        if (windowCapture) *windowCapture = ReadFrame();
        return;
    }
    if (WindowFromMemory()) {
        PresentFromMemory(windowCapture);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole window to black, which leaves the bars around the picture.
    SDL_RenderClear(renderer_);
    Viewport v = CurrentViewport();
    // Whole-number scales keep pixel art crisp; in between, filtering avoids uneven pixel widths.
    bool whole = std::fabs(v.scale - std::round(v.scale)) < 0.001f;
    SDL_SetTextureScaleMode(frame_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_FRect target{v.x, v.y, kLogicalWidth * v.scale, kLogicalHeight * v.scale};
    SDL_RenderCopyF(renderer_, frame_, nullptr, &target);
    // Read before presenting, because the back buffer's contents are undefined afterwards. The
    // capture has the window's size, bars included.
    if (windowCapture) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        *windowCapture = ReadTarget(renderer_, width, height);
    }
    SDL_RenderPresent(renderer_);
}

void RenderDevice::PresentFromMemory(PixelImage* windowCapture) {
    // What SDL still has queued belongs in the frame.
    SDL_RenderFlush(renderer_);
    // Asked for every frame: SDL makes it anew after the window changed size.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    // Without a surface this frame is skipped and the capture keeps what it held.
    if (!shown) return;
    Viewport v = CurrentViewport();
    SDL_Rect target{static_cast<int>(v.x), static_cast<int>(v.y),
                    static_cast<int>(std::lround(kLogicalWidth * v.scale)),
                    static_cast<int>(std::lround(kLogicalHeight * v.scale))};
    // The bars: only what the picture leaves uncovered.
    SDL_Rect bars[4] = {{0, 0, shown->w, target.y},
                        {0, target.y + target.h, shown->w, shown->h - target.y - target.h},
                        {0, target.y, target.x, target.h},
                        {target.x + target.w, target.y, shown->w - target.x - target.w, target.h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(shown, &bar, SDL_MapRGB(shown->format, 0, 0, 0));
    }
    // At the logical size a plain copy does, which is cheaper than scaling. Either blit may write
    // the clipped area back into the target rectangle, so the bars are worked out before it.
    if (target.w == kLogicalWidth && target.h == kLogicalHeight) {
        SDL_BlitSurface(surface_, nullptr, shown, &target);
    } else {
        SDL_BlitScaled(surface_, nullptr, shown, &target);
    }
    // Converts from the window's own pixel format, which need not be ARGB, to the one PixelImage
    // holds.
    if (windowCapture) {
        windowCapture->width = shown->w;
        windowCapture->height = shown->h;
        windowCapture->pixels.resize(static_cast<size_t>(shown->w) * shown->h);
        SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels, shown->pitch,
                          SDL_PIXELFORMAT_ARGB8888, windowCapture->pixels.data(), shown->w * 4);
    }
    // Only this call puts the finished surface on screen.
    SDL_UpdateWindowSurface(window_);
}

// Goes from window points to output pixels, then takes off the bar and divides by the scale. With
// 800 points over 1600 pixels, a bar of 40 and scale 2, x = 100 becomes 200 and then 80. Points
// over the bars give results outside the frame, as nothing is clamped.
Vec2 RenderDevice::WindowToLogical(Vec2 windowPoint) const {
    if (!window_) return windowPoint;
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    OutputSize(outputWidth, outputHeight);
    // High-DPI windows have more drawable pixels than window points.
    Vec2 pixel{windowPoint.x * outputWidth / std::max(windowWidth, 1),
               windowPoint.y * outputHeight / std::max(windowHeight, 1)};
    Viewport v = CurrentViewport();
    return {(pixel.x - v.x) / v.scale, (pixel.y - v.y) / v.scale};
}

// The fractions span the whole window, bars included, so they go through window points; without a
// window they span the logical frame.
Vec2 RenderDevice::NormalizedToLogical(Vec2 normalized) const {
    if (!window_) return {normalized.x * kLogicalWidth, normalized.y * kLogicalHeight};
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    return WindowToLogical({normalized.x * windowWidth, normalized.y * windowHeight});
}

Vec2 RenderDevice::LogicalToNormalized(Vec2 logical) const {
    if (!window_) return {logical.x / kLogicalWidth, logical.y / kLogicalHeight};
    int outputWidth = 1, outputHeight = 1;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    Viewport v = CurrentViewport();
    return {(logical.x * v.scale + v.x) / std::max(outputWidth, 1),
            (logical.y * v.scale + v.y) / std::max(outputHeight, 1)};
}

// Uploads a sprite on first use and keeps the texture until the device is destroyed. The lookup
// goes by serial alone, so pixels changed later under the same serial are not uploaded again.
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
    // A failure is stored as null too, so it is logged once and not tried again at each draw.
    textures_[sprite.serial] = texture;
    return texture;
}

// Folds the fields in one after another, so the same numbers in another order generally hash
// differently. The two mirror flags become one number from 0 to 3.
size_t RenderDevice::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>{}(k.serial);
    for (int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height,
                  int{k.mirrorX} | int{k.mirrorY} << 1})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

// Returns the texture whose top-left width x height pixels hold the part already scaled and
// mirrored, or nullptr, on which DrawSprite falls back to the sprite's own texture. The cache owns
// the result.
SDL_Texture* RenderDevice::ScaledTextureFor(const Sprite& sprite, const PixelBox& source, int width,
                                            int height, bool mirrorX, bool mirrorY) {
    // The copy loop below reads the sprite's pixels without checks, so the part must lie inside
    // the picture and the pixel array must be complete.
    if (!software_ || width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0 || source.x < 0 ||
        source.y < 0 || source.x + source.w > sprite.width || source.y + source.h > sprite.height ||
        sprite.pixels.size() < static_cast<size_t>(sprite.width) * sprite.height) {
        return nullptr;
    }
    // A copy's texture is made a little larger than asked (to whole steps of kCopyStep pixels) and
    // drawn from its top-left corner: a part whose size keeps changing a little (a filling bar) is
    // drawn again into the same texture instead of into a new one.
    constexpr int kCopyStep = 32;
    // 1 and 32 give 32, and 33 gives 64; widths 40 and 60 therefore share one key.
    auto roundUp = [](int v) { return (v + kCopyStep - 1) / kCopyStep * kCopyStep; };
    ScaledKey key{sprite.serial, source, roundUp(width), roundUp(height), mirrorX, mirrorY};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        // A bar that shrinks: a copy of the same part in a larger texture, not drawn in this frame,
        // takes the new size over.
        for (auto other = scaled_.begin(); other != scaled_.end(); ++other) {
            // The texture must be at least as large both ways and unused in this frame, since a
            // draw already made from it needs its present pixels.
            const ScaledKey& k = other->first;
            if (k.serial != key.serial || !(k.source == key.source) || k.mirrorX != mirrorX ||
                k.mirrorY != mirrorY || k.width < key.width || k.height < key.height ||
                other->second.lastUsed == frames_ || !other->second.texture)
                continue;
            // Extracting the node changes the key without touching the texture. The entry keeps
            // its real texture size, which may now exceed the key's, and the loop has to stop
            // because its iterator no longer belongs to the map.
            auto node = scaled_.extract(other);
            node.key() = key;
            it = scaled_.insert(std::move(node)).position;
            break;
        }
    }
    if (it == scaled_.end()) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, key.width, key.height);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // A refused copy is remembered too, so that SDL is not asked again every frame.
        it = scaled_.emplace(key, Scaled{texture, frames_, 0, 0, key.width, key.height}).first;
        // Refused copies are counted as well, because EndFrame subtracts the size of each entry it
        // drops, with or without a texture.
        scaledPixels_ += static_cast<size_t>(key.width) * key.height;
    }
    Scaled& copy = it->second;
    copy.lastUsed = frames_;
    // A new entry starts with size 0 x 0, which no valid request matches, so its first use always
    // draws it. A refused entry returns its null here.
    if (!copy.texture || (copy.width == width && copy.height == height)) return copy.texture;
    copy.width = width;
    copy.height = height;
    // Each target pixel takes the source pixel under its centre.
    auto nearest = [](int at, int to, int from) {
        // Halving 4 pixels to 2 takes pixels 1 and 3; doubling 4 to 8 takes 0, 0, 1, 1 up to 3, 3.
        return std::min(from - 1, static_cast<int>((2L * at + 1) * from / (2L * to)));
    };
    // The source column of each target column is worked out once here, so the rows below need only
    // look it up.
    copyColumns_.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        copyColumns_[x] = source.x + nearest(mirrorX ? width - 1 - x : x, width, source.w);
    copyPixels_.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        int row = source.y + nearest(mirrorY ? height - 1 - y : y, height, source.h);
        const uint32_t* from = sprite.pixels.data() + static_cast<size_t>(row) * sprite.width;
        uint32_t* to = copyPixels_.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            to[x] = from[copyColumns_[x]];
    }
    // The rest of the texture keeps old or undefined pixels, so whoever draws it must limit the
    // source to this area.
    SDL_Rect area{0, 0, width, height};
    SDL_UpdateTexture(copy.texture, &area, copyPixels_.data(), width * 4);
    return copy.texture;
}

// Scaled or mirrored parts try the cached copy first; a part at its own size and orientation is
// drawn directly from the sprite's texture.
void RenderDevice::DrawSprite(const Sprite& sprite, const PixelBox& source, const PixelRect& target,
                              Color tint, bool mirrorX, bool mirrorY) {
    SDL_FRect to{target.x, target.y, target.w, target.h};
    int width = static_cast<int>(std::lround(target.w)), height = static_cast<int>(std::lround(target.h));
    if (mirrorX || mirrorY || width != source.w || height != source.h) {
        if (SDL_Texture* copy = ScaledTextureFor(sprite, source, width, height, mirrorX, mirrorY)) {
            Prepare(copy, tint, sprite.opaque);
            // The size is snapped to whole pixels to match the copy one to one, while the position
            // stays as given.
            to.w = static_cast<float>(width), to.h = static_cast<float>(height);
            SDL_Rect from{0, 0, width, height};
            SDL_RenderCopyF(renderer_, copy, &from, &to);
            return;
        }
    }
    // Reached for plain draws, on a GPU, and when no copy could be had; here SDL does the scaling
    // and flipping.
    SDL_Texture* texture = TextureFor(sprite);
    if (!texture) return;
    Prepare(texture, tint, sprite.opaque);
    SDL_Rect from{source.x, source.y, source.w, source.h};
    int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Runs before each draw because textures are shared and keep the state of their last use. Blending
// is turned off only when neither picture nor tint lets anything through.
void RenderDevice::Prepare(SDL_Texture* texture, Color tint, bool opaque) {
    ApplyTint(texture, tint);
    SDL_SetTextureBlendMode(texture, opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Call once per frame after its draws: the counter it advances tells ScaledTextureFor which copies
// the current frame already uses.
void RenderDevice::EndFrame() {
    Text().EndFrame();
    ++frames_;
    // Copies outlast a panel hidden for a moment; when a size animation makes a new copy every frame,
    // the memory bound lets go of all but this frame's.
    constexpr long kKeepFrames = 120;
    // 8 x 1048576 pixels, which is 32 MiB at four bytes each.
    constexpr size_t kPixelBudget = size_t{8} << 20;
    // The counter has already moved on, so copies of the frame just ended have age 1 and survive
    // even the tight limit.
    long keep = scaledPixels_ > kPixelBudget ? 1 : kKeepFrames;
    std::erase_if(scaled_, [this, keep](const auto& entry) {
        if (frames_ - entry.second.lastUsed <= keep) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        // Uses the texture's real size, the amount added when it was made, and not the key's,
        // which may have shrunk in a handover.
        scaledPixels_ -= static_cast<size_t>(entry.second.textureWidth) * entry.second.textureHeight;
        return true;
    });
}

// Uploads newly loaded sprites ahead of their first draw. An unchanged load count makes the call
// almost free; otherwise all cached sprites are visited, and those with a texture return at once
// from TextureFor.
void RenderDevice::PrepareLoadedSprites() {
    if (preparedLoads_ == resources::LoadCount()) return;
    preparedLoads_ = resources::LoadCount();
    resources::ForEachCached<Sprite>([this](const Sprite& sprite) { TextureFor(sprite); });
}

// Made on first use, so the renderer must exist by then; the destructor resets it before
// destroying that renderer.
TextRenderer& RenderDevice::Text() {
    if (!text_) text_ = std::make_unique<TextRenderer>(renderer_);
    return *text_;
}

}  // namespace engine
