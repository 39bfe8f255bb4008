#pragma once
// The drawing device: an SDL renderer and the 1280x720 logical frame it draws into. Off screen (headless
// runs, tests, benchmarks) the frame is a memory surface drawn by SDL's software renderer, so captures
// are identical run to run. A window drawn on a GPU has a texture for its frame; a window without one
// has the same memory frame as off screen, which Present copies into the window's framebuffer. Either
// way Present scales the frame into the window, letterboxed. Sprite textures and rendered texts are
// cached here.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/text_renderer.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

struct Sprite;

inline constexpr int kLogicalWidth = 1280;
inline constexpr int kLogicalHeight = 720;

namespace render {
// Whether the machine may have a GPU to draw on (Linux: a DRI render node); elsewhere true.
bool MayHaveGpu();
// Whether an SDL renderer draws on a GPU: not SDL's software renderer, nor a GL that rasterises on the
// CPU (Mesa's llvmpipe).
bool DrawsOnGpu(SDL_Renderer* renderer);
}  // namespace render

class RenderDevice {
public:
    // Nothing (with a log line) when SDL cannot make the renderer.
    static std::shared_ptr<RenderDevice> CreateOffscreen();
    static std::shared_ptr<RenderDevice> CreateForWindow(SDL_Window* window, bool vsync);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* Sdl() const { return renderer_; }
    // SDL's software renderer draws this device (off screen, or a window without acceleration).
    bool IsSoftware() const { return software_; }
    bool HasWindow() const { return window_ != nullptr; }
    // A window without a GPU: the frame is drawn in memory and copied into the window's framebuffer.
    bool WindowFromMemory() const { return window_ && surface_; }

    // Makes the logical frame the target of the following draws.
    void BindFrame();
    // Covers the whole frame with a picture whose size divides the frame's evenly and equally in both
    // directions (the world pass at the art's resolution), each pixel repeated as a square, written
    // straight into the frame's memory. Only an off-screen frame is memory; elsewhere, or for sizes
    // that do not divide, it draws nothing and returns false, and the caller lets SDL scale the picture.
    bool FillFrameScaled(const std::vector<uint32_t>& pixels, int width, int height);
    PixelImage ReadFrame();
    // With a window: scales the frame into it with black bars, optionally captures the composed window,
    // and shows it. Off screen it only captures the frame.
    void Present(PixelImage* windowCapture = nullptr);

    // Pointer positions: window coordinates (points) and touch positions (0..1 across the window) to
    // logical frame pixels (origin top left). Points in the bars fall outside 0..1280 x 0..720.
    Vec2 WindowToLogical(Vec2 windowPoint) const;
    Vec2 NormalizedToLogical(Vec2 normalized) const;
    // The other way: where a frame pixel lies as a touch position (0..1 across the window, or across the
    // frame off screen).
    Vec2 LogicalToNormalized(Vec2 logical) const;

    // The texture of a sprite, made on first use; nullptr (logged once) if SDL refuses it. Opaque
    // sprites' textures draw without blending unless a tint makes them translucent (see Prepare).
    SDL_Texture* TextureFor(const Sprite& sprite);
    // Draws the `source` part of a sprite into `target` on the current target, stretched and mirrored
    // as asked, tinted. SDL's software renderer blends a stretched picture several times slower than
    // one at its own size, and mirrors one by making a new surface on every draw; so a software device
    // draws such a part from a copy made that way (nearest pixel) and kept while it is drawn.
    void DrawSprite(const Sprite& sprite, const PixelBox& source, const PixelRect& target, Color tint,
                    bool mirrorX = false, bool mirrorY = false);
    // Sets a texture's tint and blending for one draw: blending is skipped for opaque pictures at full
    // alpha, which SDL then copies instead of blending.
    static void Prepare(SDL_Texture* texture, Color tint, bool opaque);
    // Ends a frame of drawing: pictures of texts and sizes not drawn for a while are let go.
    void EndFrame();
    size_t CachedScaledCount() const { return scaled_.size(); }
    // Makes the textures of every sprite loaded since the last call, so that a sprite first shown
    // mid-play (an animation frame, a lit torch) costs nothing then.
    void PrepareLoadedSprites();
    // Fonts and rendered texts of this device.
    TextRenderer& Text();

private:
    RenderDevice() = default;
    bool MakeMemoryFrame();
    void PresentFromMemory(PixelImage* windowCapture);
    // The window's size in pixels (what the frame is scaled into).
    void OutputSize(int& width, int& height) const;
    // The copy DrawSprite uses on a software device; nullptr elsewhere or when SDL refuses.
    SDL_Texture* ScaledTextureFor(const Sprite& sprite, const PixelBox& source, int width, int height,
                                  bool mirrorX, bool mirrorY);
    struct Viewport {
        float x = 0, y = 0, scale = 1;
    };
    Viewport CurrentViewport() const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the frame in memory: off screen, or a window without a GPU
    SDL_Window* window_ = nullptr;    // not owned
    SDL_Texture* frame_ = nullptr;    // the frame of a window drawn on the GPU
    bool software_ = false;
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    struct ScaledKey {
        uint64_t serial;
        PixelBox source;
        int width, height;
        bool mirrorX, mirrorY;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;  // at least the key's size; the copy fills its top-left corner
        long lastUsed = 0;
        int width = 0;  // of the copy it holds now
        int height = 0;
        int textureWidth = 0;
        int textureHeight = 0;
    };
    std::vector<int> copyColumns_;
    std::vector<uint32_t> copyPixels_;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    size_t scaledPixels_ = 0;
    long frames_ = 0;
    uint64_t preparedLoads_ = 0;
    std::unique_ptr<TextRenderer> text_;
};

}  // namespace engine
