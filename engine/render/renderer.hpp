#pragma once
// The world's renderer: at the end of each frame it draws the world seen by the main camera (drawables
// and tile maps in sorting order, then creation order), multiplies it by the light map when the scene is lit,
// scales it up to the 1280x720 frame and draws the overlays (the user interface) on top.
//
// With a window it draws every frame. Off screen it draws only when a screenshot is due (nobody sees
// the other frames), which keeps headless runs fast; the picture depends only on the world's state, so
// it is the same either way.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/light_map.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/tilemap_drawer.hpp"
#include "engine/scene/world.hpp"

struct SDL_Texture;

namespace engine {

class Camera;
class RenderDevice;
class ScreenPainter;
class WorldPainter;
class WorldDrawable;

class Renderer : public WorldService {
public:
    explicit Renderer(World& world);
    ~Renderer() override;

    // Draw on this device (the window's) instead of an off-screen one.
    void UseDevice(std::shared_ptr<RenderDevice> device);
    // The device; an off-screen one is made on first use when none was given. nullptr if SDL failed.
    RenderDevice* Device();
    void SetDrawEveryFrame(bool everyFrame) { drawEveryFrame_ = everyFrame; }
    bool DrawsEveryFrame() const { return drawEveryFrame_; }

    void DrawFrame();
    // Draws the frame now and reads it back.
    PixelImage CaptureFrame();
    // Writes a PNG of this frame once it is drawn (at the end of the current or next frame).
    // `done` hears whether the file was written.
    void RequestScreenshot(std::filesystem::path file, std::function<void(bool written)> done = {});

    using Overlay = std::function<void(ScreenPainter& painter)>;
    // Overlays draw in ascending order, after the world.
    int AddOverlay(int order, Overlay overlay);
    void RemoveOverlay(int id);

    struct FrameStats {
        long framesDrawn = 0;
        int drawables = 0;
        int pointLights = 0;
        bool lit = false;
    };
    const FrameStats& Stats() const { return stats_; }

private:
    struct Targets {
        int width = 0;
        int height = 0;
        SDL_Texture* world = nullptr;
        SDL_Texture* lit = nullptr;    // software devices: the world multiplied by the light map
        SDL_Texture* light = nullptr;  // GPU devices: the light map, drawn with a multiplying blend
    };
    // The world pass's result: a texture, or (lit on a software device) pixels in readBack_.
    struct WorldPicture {
        SDL_Texture* texture = nullptr;
        bool inReadBack = false;
    };
    void OnDrawPhase();
    void EnsureTargets(RenderDevice& device, int width, int height);
    void ReleaseTargets();
    WorldPicture DrawWorld(RenderDevice& device, Camera& camera);
    WorldPicture ApplyLight(RenderDevice& device, WorldPainter& painter);
    void DrawWorldIntoFrame(RenderDevice& device, const WorldPicture& picture);

    World& world_;
    std::shared_ptr<RenderDevice> device_;
    bool deviceFailed_ = false;
    bool drawEveryFrame_ = false;
    int hook_ = 0;
    Targets targets_;
    TilemapDrawer tilemaps_;
    LightMap lightMap_;
    std::vector<uint32_t> readBack_;
    std::vector<Vec2> shapePixels_;
    std::vector<std::pair<size_t, size_t>> shapeSpans_;  // where each light's shape lies in shapePixels_
    struct PendingShot {
        std::filesystem::path file;
        std::function<void(bool)> done;
    };
    std::vector<PendingShot> pendingShots_;
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays_;  // in drawing order
    // Buffers kept from frame to frame, so that a drawn frame allocates nothing.
    struct DrawKey {
        int sortingOrder;
        int creationOrder;
        size_t index;
        auto operator<=>(const DrawKey&) const = default;
    };
    std::vector<WorldDrawable*> drawables_;
    std::vector<DrawKey> sortKeys_;
    std::vector<PointLightPixels> lights_;
    std::vector<int> drawingOverlays_;
    int nextOverlay_ = 1;
    FrameStats stats_;
};

}  // namespace engine
