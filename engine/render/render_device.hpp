#pragma once
// The drawing device: an SDL renderer and the 1280x720 logical frame it draws into. Off screen (headless
// runs, tests, benchmarks) the frame is a memory surface drawn by SDL's software renderer, so captures
// are identical run to run; with a window the frame is a texture that Present scales into the window,
// letterboxed. Sprite textures and rendered texts are cached here.

#include <cstdint>
#include <memory>
#include <unordered_map>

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

    // Makes the logical frame the target of the following draws.
    void BindFrame();
    PixelImage ReadFrame();
    // With a window: scales the frame into it with black bars, optionally captures the composed window,
    // and shows it. Off screen it only captures the frame.
    void Present(PixelImage* windowCapture = nullptr);

    // Pointer positions: window coordinates (points) and touch positions (0..1 across the window) to
    // logical frame pixels (origin top left). Points in the bars fall outside 0..1280 x 0..720.
    Vec2 WindowToLogical(Vec2 windowPoint) const;
    Vec2 NormalizedToLogical(Vec2 normalized) const;

    // The texture of a sprite, made on first use; nullptr (logged once) if SDL refuses it.
    SDL_Texture* TextureFor(const Sprite& sprite);
    // Fonts and rendered texts of this device.
    TextRenderer& Text();

private:
    RenderDevice() = default;
    struct Viewport {
        float x = 0, y = 0, scale = 1;
    };
    Viewport CurrentViewport() const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // off screen
    SDL_Window* window_ = nullptr;    // not owned
    SDL_Texture* frame_ = nullptr;    // with a window
    bool software_ = false;
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    std::unique_ptr<TextRenderer> text_;
};

}  // namespace engine
