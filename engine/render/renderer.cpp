/*
 * Draws a world in two stages: first into a small texture at the art's resolution, lit there if a
 * global light is usable, then scaled up into the device's frame with the overlays on top. The
 * world's Draw phase starts this through a hook, either every frame or only while screenshots are
 * waiting. The steps share SDL's current render target: the world texture stays bound through
 * lighting, and the frame is bound only afterwards. Textures belong to the current device and are
 * dropped before it is replaced.
 */
#include "engine/render/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_registry.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/screen_painter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_painter.hpp"

namespace engine {
namespace {

// The world pass draws at the art's resolution, within what the frame can show.
int WorldTargetHeight(const Camera& camera) {
    // The result is kept within 90 to 720 rows: a view that works out at 50 rows gets 90, one at
    // 1000 gets 720.
    return std::clamp(static_cast<int>(std::lround(camera.ViewSize().y * kPixelsPerUnit)), 90,
                      kLogicalHeight);
}

// The pointer must not be null. DrawWorld passes the result of a dynamic_cast, so everything in
// the draw registry has to be a Component as well.
bool Usable(const Component* c) {
    return c->IsAlive() && c->IsActiveAndEnabled();
}

}  // namespace

Renderer::Renderer(World& world) : world_(world) {
    hook_ = world.AddHook(FramePhase::Draw, [this] { OnDrawPhase(); });
}

Renderer::~Renderer() {
    // The hook captures this object, so it goes first. The textures follow while device_ still
    // holds the SDL renderer they were made with.
    world_.RemoveHook(hook_);
    tilemaps_.Clear();
    ReleaseTargets();
}

// The old device's textures are released before the pointer changes, since this may be its last
// owner. Clearing the failure flag lets Device() try again, even after a null device is passed.
void Renderer::UseDevice(std::shared_ptr<RenderDevice> device) {
    tilemaps_.Clear();
    ReleaseTargets();
    device_ = std::move(device);
    deviceFailed_ = false;
}

// A failed attempt is remembered, so that SDL is not asked again on every frame; only UseDevice
// resets it.
RenderDevice* Renderer::Device() {
    if (!device_ && !deviceFailed_) {
        device_ = RenderDevice::CreateOffscreen();
        deviceFailed_ = !device_;
    }
    return device_.get();
}

void Renderer::ReleaseTargets() {
    for (SDL_Texture* t : {targets_.world, targets_.lit, targets_.light}) {
        if (t) SDL_DestroyTexture(t);
    }
    targets_ = {};
}

void Renderer::EnsureTargets(RenderDevice& device, int width, int height) {
    // Checking one texture is enough, because a failure below releases all three together.
    if (targets_.world && targets_.width == width && targets_.height == height) return;
    ReleaseTargets();
    SDL_Renderer* r = device.Sdl();
    targets_.width = width;
    targets_.height = height;
    // The world texture is drawn into by SDL, while the other two are filled from pixels computed
    // on the CPU, hence the different access modes.
    targets_.world = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    targets_.lit = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    targets_.light =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!targets_.world || !targets_.lit || !targets_.light) {
        log::Error(std::string("render: cannot make the world's textures: ") + SDL_GetError());
        ReleaseTargets();
        return;
    }
    for (SDL_Texture* t : {targets_.world, targets_.lit}) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    SDL_SetTextureBlendMode(targets_.light, SDL_BLENDMODE_MOD);
}

Renderer::WorldPicture Renderer::DrawWorld(RenderDevice& device, Camera& camera) {
    int height = WorldTargetHeight(camera);
    // A height of 360 gives a width of 640, which fits the frame exactly twice. A height of 100
    // gives 177, rounded down, which FillFrameScaled declines, so SDL does the scaling.
    int width = height * kLogicalWidth / kLogicalHeight;
    EnsureTargets(device, width, height);
    if (!targets_.world) return {};
    SDL_Renderer* r = device.Sdl();
    SDL_SetRenderTarget(r, targets_.world);
    Color bg = camera.backgroundColor;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, byte(bg.r), byte(bg.g), byte(bg.b), 255);
    SDL_RenderClear(r);

    // The scale comes from the final height, not from the art's resolution, so a clamped target
    // still shows the whole view: 10 units in 720 rows make 72 pixels per unit.
    WorldPainter painter(device, width, height, height / camera.ViewSize().y, camera.Center());
    std::vector<WorldDrawable*>& drawables = drawables_;
    drawables.clear();
    for (WorldDrawable* d : world_.Service<DrawRegistry>().drawables) {
        if (Usable(dynamic_cast<Component*>(d))) drawables.push_back(d);
    }
    tilemaps_.Collect(world_, drawables);
    // Keyed with the place in the list, so that the order is total and a plain sort (which needs no
    // buffer, unlike a stable one) keeps equals in list order.
    sortKeys_.clear();
    for (size_t i = 0; i < drawables.size(); ++i)
        sortKeys_.push_back({drawables[i]->SortingOrder(), drawables[i]->CreationOrder(), i});
    // Keys compare field by field in declared order: sorting order 0 with creation order 9 draws
    // before sorting order 1 with creation order 2.
    std::sort(sortKeys_.begin(), sortKeys_.end());
    for (const DrawKey& key : sortKeys_)
        drawables[key.index]->DrawInWorld(painter);
    stats_.drawables = static_cast<int>(drawables.size());
    return ApplyLight(device, painter);
}

Renderer::WorldPicture Renderer::ApplyLight(RenderDevice& device, WorldPainter& painter) {
    DrawRegistry& registry = world_.Service<DrawRegistry>();
    Color ambient{0, 0, 0, 1};
    bool lit = false;
    // Global lights add up, and their sum may exceed 1. Without a usable one the world is shown at
    // full brightness and point lights are ignored.
    for (GlobalLight2D* g : registry.globalLights) {
        if (!Usable(g)) continue;
        lit = true;
        ambient.r += g->color.r * g->intensity;
        ambient.g += g->color.g * g->intensity;
        ambient.b += g->color.b * g->intensity;
    }
    stats_.lit = lit;
    stats_.pointLights = 0;
    if (!lit) return {targets_.world};
    std::vector<PointLightPixels>& lights = lights_;
    lights.clear();
    float ppu = painter.PixelsPerUnit();
    // Shapes go into one buffer first and are pointed at afterwards, once it no longer grows.
    shapePixels_.clear();
    std::vector<std::pair<size_t, size_t>>& shapeSpans = shapeSpans_;
    shapeSpans.clear();
    for (Light2D* light : registry.lights) {
        if (!Usable(light) || light->intensity <= 0) continue;
        float scale = light->intensity;
        size_t begin = shapePixels_.size();
        for (Vec2 point : light->Shape())
            shapePixels_.push_back(painter.ToTargetExact(point));
        // Offsets are stored because the buffer may move as it grows. Shapes of 4 and 3 points
        // give (0, 4) and (4, 3). Each light adds one span and one entry to lights, so the same
        // index fits both.
        shapeSpans.emplace_back(begin, light->Shape().size());
        lights.push_back({painter.ToTarget(light->Owner().Position().XY()),
                          light->radius * ppu,
                          light->innerRadius * ppu,
                          Color{light->color.r * scale, light->color.g * scale, light->color.b * scale, 1},
                          {}});
    }
    for (size_t i = 0; i < lights.size(); ++i)
        lights[i].shape =
            std::span<const Vec2>(shapePixels_.data() + shapeSpans[i].first, shapeSpans[i].second);
    stats_.pointLights = static_cast<int>(lights.size());
    // The lights' spans point into shapePixels_, which must stay unchanged until this returns.
    lightMap_.Compute(painter.Width(), painter.Height(), ambient, lights);
    SDL_Renderer* r = device.Sdl();
    int pitch = painter.Width() * 4;
    if (device.IsSoftware()) {
        // Reading the software target back and multiplying on the CPU is several times faster than
        // SDL's generic multiplying blit.
        readBack_.resize(static_cast<size_t>(painter.Width()) * painter.Height());
        // Reads the current render target, which must still be the world texture bound in
        // DrawWorld.
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), pitch);
        lightMap_.MultiplyInto(readBack_);
        // The lit texture is not filled yet: DrawWorldIntoFrame uploads the pixels only if it
        // cannot write them straight into the frame.
        return {targets_.lit, true};
    }
    SDL_UpdateTexture(targets_.light, nullptr, lightMap_.Pixels().data(), pitch);
    SDL_RenderCopy(r, targets_.light, nullptr, nullptr);
    return {targets_.world};
}

void Renderer::DrawWorldIntoFrame(RenderDevice& device, const WorldPicture& picture) {
    // Success covers every pixel of the frame, so clearing it first would be wasted work.
    if (picture.inReadBack && device.FillFrameScaled(readBack_, targets_.width, targets_.height)) return;
    SDL_Renderer* r = device.Sdl();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (picture.inReadBack) SDL_UpdateTexture(picture.texture, nullptr, readBack_.data(), targets_.width * 4);
    // Without a main camera, or when the targets could not be made, there is no texture and the
    // frame stays black beneath the overlays.
    if (picture.texture) SDL_RenderCopy(r, picture.texture, nullptr, nullptr);
}

void Renderer::DrawFrame() {
    RenderDevice* device = Device();
    if (!device) return;
    device->PrepareLoadedSprites();
    WorldPicture world;
    if (Camera* camera = Camera::Main(world_)) world = DrawWorld(*device, *camera);
    device->BindFrame();
    DrawWorldIntoFrame(*device, world);
    // Overlays are kept in drawing order; one may add or remove overlays while it draws, so they are
    // walked by id, and an overlay removed meanwhile is skipped.
    drawingOverlays_.clear();
    // The ids are copied before any overlay runs, so one added during drawing first appears in the
    // next frame.
    for (const OverlayEntry& overlay : overlays_)
        drawingOverlays_.push_back(overlay.id);
    ScreenPainter painter(*device);
    for (int id : drawingOverlays_) {
        auto it = std::find_if(overlays_.begin(), overlays_.end(),
                               [id](const OverlayEntry& e) { return e.id == id; });
        if (it != overlays_.end()) it->draw(painter);
    }
    device->EndFrame();
    ++stats_.framesDrawn;
}

// Draws an extra frame, which counts in the statistics and runs the overlays again. Without a
// device the image is empty.
PixelImage Renderer::CaptureFrame() {
    DrawFrame();
    RenderDevice* device = Device();
    return device ? device->ReadFrame() : PixelImage{};
}

void Renderer::RequestScreenshot(std::filesystem::path file, std::function<void(bool)> done) {
    pendingShots_.push_back({std::move(file), std::move(done)});
}

void Renderer::OnDrawPhase() {
    if (!drawEveryFrame_ && pendingShots_.empty()) return;
    DrawFrame();
    if (pendingShots_.empty()) return;
    RenderDevice* device = Device();
    PixelImage frame = device ? device->ReadFrame() : PixelImage{};
    // The list is emptied before the callbacks run, so a callback may request another screenshot;
    // that one waits for the next Draw phase. All shots taken here share one read of the frame.
    std::vector<PendingShot> shots = std::exchange(pendingShots_, {});
    for (const PendingShot& shot : shots) {
        bool written = SavePng(frame, shot.file);
        if (written) log::Info("render: screenshot " + shot.file.string());
        if (shot.done) shot.done(written);
    }
}

int Renderer::AddOverlay(int order, Overlay overlay) {
    // Ids count up and are not reused, so removing an overlay twice cannot hit a newer one.
    int id = nextOverlay_++;
    // After every overlay of the same order: equals draw in the order added.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    // With orders 0, 10, 10, 20 in the list, a new 10 goes just before the 20.
    overlays_.insert(at, {id, order, std::move(overlay)});
    return id;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

}  // namespace engine
