/*
 * Flattens what the main camera sees into a LevelScreen: draw lists in pixels, with each sprite's
 * image stored once and referred to by index. Read() first fixes the world pass's size, scale and
 * visible bounds from the camera, and the world and light readers convert through these, so it
 * must run that part first. World pictures are gathered per object, sorted and then joined into
 * one list; interface items are taken in snapshot order with rectangles already in screen terms.
 */
#include "bench/baselines/level_screen.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/camera.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/parallax_background.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace baselines {
namespace {

// Out-of-range values are clamped before rounding: 0.5 gives 128 and 1.7 gives 255.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Works for a single read: `pictures_` holds indices into this one screen's picture list, and both
// the world and the screen are references that must outlive it.
class Reader {
public:
    Reader(engine::World& world, LevelScreen& screen) : world_(world), screen_(screen) {}

    void Read() {
        engine::Camera* camera = engine::Camera::Main(world_);
        // Without a main camera the screen keeps its defaults and empty lists.
        if (!camera) return;
        engine::Vec2 view = camera->ViewSize();
        screen_.worldHeight = std::clamp(static_cast<int>(std::lround(view.y * engine::kPixelsPerUnit)), 90,
                                         engine::kLogicalHeight);
        // Multiplying before dividing matters in whole numbers: for a logical size of 1280x720, a
        // height of 360 gives 640, while 1280 / 720 alone would truncate to 1.
        screen_.worldWidth = screen_.worldHeight * engine::kLogicalWidth / engine::kLogicalHeight;
        // Taken from the rounded and clamped height, so the view fills the pass exactly: a view 10
        // units high in 360 pixels gives 36 pixels a unit.
        ppu_ = screen_.worldHeight / view.y;
        centre_ = camera->Center();
        min_ = centre_ - view / 2;
        max_ = centre_ + view / 2;
        screen_.background[0] = Byte(camera->backgroundColor.r);
        screen_.background[1] = Byte(camera->backgroundColor.g);
        screen_.background[2] = Byte(camera->backgroundColor.b);
        ReadWorld();
        ReadLights();
        ReadInterface();
    }

private:
    // All pictures of one object, kept together while objects are sorted. `creation` holds the
    // instance id, which settles ties in `order`.
    struct Ordered {
        int order;
        int creation;
        std::vector<PictureDraw> draws;
    };

    // Finds the sprite by address, so repeated tiles share one copy of the pixels; the first use
    // appends the picture.
    int PictureOf(const engine::Sprite& sprite) {
        auto it = pictures_.find(&sprite);
        if (it != pictures_.end()) return it->second;
        screen_.pictures.push_back({sprite.width, sprite.height, sprite.pixels});
        int index = static_cast<int>(screen_.pictures.size()) - 1;
        pictures_[&sprite] = index;
        return index;
    }

    // The world pass's pixel of a world point (origin top left).
    engine::Vec2 ToTarget(engine::Vec2 p) const {
        // World y points up and pixel y down, hence the swapped subtraction. At 36 pixels a unit,
        // with the camera at the origin of a 640x360 pass, (1.01, 1) becomes (356, 144).
        return {std::round((p.x - centre_.x) * ppu_) + screen_.worldWidth / 2.0f,
                std::round((centre_.y - p.y) * ppu_) + screen_.worldHeight / 2.0f};
    }

    // Gives the draw of a sprite centred on a world point. Only the corner is snapped to whole
    // pixels; the size may stay fractional. A 32-pixel sprite at 16 pixels a unit is 2 units wide,
    // or 72 pixels when `ppu_` is 36. The picture is registered here, before any Visible() test,
    // so a culled draw can still leave its picture in the list.
    PictureDraw Place(const engine::Sprite& sprite, engine::Vec2 centre, engine::Vec2 scale, bool flipX) {
        engine::Vec2 size{sprite.width / sprite.pixelsPerUnit * std::fabs(scale.x),
                          sprite.height / sprite.pixelsPerUnit * std::fabs(scale.y)};
        engine::Vec2 topLeft = ToTarget({centre.x - size.x / 2, centre.y + size.y / 2});
        return {PictureOf(sprite), topLeft.x, topLeft.y, size.x * ppu_, size.y * ppu_, flipX, 255};
    }

    // The comparisons are strict: a picture that only touches an edge is out.
    bool Visible(const PictureDraw& d) const {
        return d.x < screen_.worldWidth && d.y < screen_.worldHeight && d.x + d.w > 0 && d.y + d.h > 0;
    }

    void ReadWorld() {
        std::vector<Ordered> layers;
        for (auto* parallax : world_.FindObjectsOfType<engine::ParallaxBackground>()) {
            if (!parallax->image) continue;
            const engine::Sprite& image = *parallax->image.Get();
            engine::Vec2 scale = parallax->Owner().LossyScale().XY();
            engine::Vec2 base = parallax->Owner().Position().XY();
            // Factor 1 leaves the image at its place in the world and factor 0 ties it to the
            // camera. With the camera at 10 and a factor of 0.25 it shifts by 7.5.
            engine::Vec2 c{base.x + centre_.x * (1 - parallax->factor),
                           base.y + centre_.y * (1 - parallax->verticalFactor)};
            float width = image.WorldSize().x * std::fabs(scale.x);
            Ordered layer{parallax->sortingOrder, parallax->InstanceId(), {}};
            // Centre of the copy that covers the view's left edge. With `c.x` 0, width 8 and a
            // view from -10 to 10, floor(-6 / 8) is -1, so copies are drawn at -8, 0 and 8.
            float first = c.x + std::floor((min_.x - (c.x - width / 2)) / width) * width;
            for (float x = first; x - width / 2 < max_.x; x += width)
                layer.draws.push_back(Place(image, {x, c.y}, scale, false));
            layers.push_back(std::move(layer));
        }
        for (auto* map : world_.FindObjectsOfType<engine::Tilemap>()) {
            if (!map->Visible()) continue;
            Ordered layer{map->SortingOrder(), map->InstanceId(), {}};
            engine::Vec2 origin = map->Owner().Position().XY();
            map->ForEachTile([&](engine::CellPos cell, const engine::TileBase& tile) {
                auto sprite = engine::resources::Load<engine::Sprite>(tile.Sprite());
                if (!sprite) return;
                engine::Vec2 centre = origin + engine::Vec2{cell.x + 0.5f, cell.y + 0.5f};
                // This scale cancels the image's own size in Place(), so tiles whose sprites share
                // a pixelsPerUnit come out equally large whatever their pixel counts. The max()
                // avoids a division by zero for an empty image.
                engine::Vec2 fit{engine::kPixelsPerUnit / std::max(sprite->width, 1),
                                 engine::kPixelsPerUnit / std::max(sprite->height, 1)};
                PictureDraw d = Place(*sprite, centre, fit, false);
                if (Visible(d)) layer.draws.push_back(d);
            });
            layers.push_back(std::move(layer));
        }
        for (auto* renderer : world_.FindObjectsOfType<engine::SpriteRenderer>()) {
            if (!renderer->visible || !renderer->sprite) continue;
            const engine::SceneObject& o = renderer->Owner();
            PictureDraw d =
                Place(*renderer->sprite.Get(), o.Position().XY(), o.LossyScale().XY(), renderer->flipX);
            d.alpha = Byte(renderer->color.a);
            if (Visible(d)) layers.push_back({renderer->sortingOrder, renderer->InstanceId(), {d}});
        }
        // Lower orders are drawn first and so lie underneath; at equal order the smaller instance
        // id goes first.
        std::stable_sort(layers.begin(), layers.end(), [](const Ordered& a, const Ordered& b) {
            return a.order != b.order ? a.order < b.order : a.creation < b.creation;
        });
        for (const Ordered& layer : layers)
            screen_.world.insert(screen_.world.end(), layer.draws.begin(), layer.draws.end());
    }

    void ReadLights() {
        float ambient[3] = {0, 0, 0};
        // Only a global light sets `lit`, and BareSdlScreen skips the light pass without it.
        // Several are summed before clamping: two of 0.6 make 1.2, stored as 255.
        for (auto* g : world_.FindObjectsOfType<engine::GlobalLight2D>()) {
            screen_.lit = true;
            ambient[0] += g->color.r * g->intensity;
            ambient[1] += g->color.g * g->intensity;
            ambient[2] += g->color.b * g->intensity;
        }
        for (int i = 0; i < 3; ++i)
            screen_.ambient[i] = Byte(ambient[i]);
        for (auto* light : world_.FindObjectsOfType<engine::Light2D>()) {
            if (light->intensity <= 0) continue;
            engine::Vec2 at = ToTarget(light->Owner().Position().XY());
            float radius = light->radius * ppu_;
            // Tests the square around the light, so a light whose centre is off screen is kept
            // while its square reaches in.
            if (at.x + radius < 0 || at.y + radius < 0 || at.x - radius > screen_.worldWidth ||
                at.y - radius > screen_.worldHeight)
                continue;
            // Each channel is clamped by itself after the intensity: at intensity 2, red 0.8
            // becomes 255 and green 0.2 becomes 102.
            screen_.lights.push_back(
                {at.x, at.y, radius, light->innerRadius * ppu_, Byte(light->color.r * light->intensity),
                 Byte(light->color.g * light->intensity), Byte(light->color.b * light->intensity)});
        }
    }

    void ReadInterface() {
        // Pictures and texts go to separate lists, each in snapshot order; their order relative to
        // each other is not recorded.
        for (const engine::UiElement& e : world_.Service<engine::UiSystem>().Snapshot()) {
            if (e.group.alpha <= 0) continue;
            for (engine::Graphic* g : e.graphics) {
                engine::Color c = g->color;
                if (auto* image = dynamic_cast<engine::Image*>(g); image && image->sprite) {
                    screen_.interface.push_back({PictureOf(*image->sprite.Get()), e.screenRect.x,
                                                 e.screenRect.y, e.screenRect.w, e.screenRect.h, false,
                                                 Byte(c.a * e.group.alpha)});
                } else if (auto* text = dynamic_cast<engine::Text*>(g); text && !text->text.empty()) {
                    // SDL_ttf opens fonts by path, so the font's name is resolved to a file here;
                    // a text whose font is not found is left out.
                    auto file = engine::resources::Locate(text->font, {".ttc", ".ttf", ".otf"});
                    if (!file) continue;
                    // Font sizes follow the canvas: size 18 at scale 1.5 becomes 27 pixels, and
                    // never less than 1. A wrap width of 0 tells BareSdlScreen to render without
                    // wrapping.
                    float scale = e.canvas->Scale();
                    screen_.texts.push_back(
                        {text->text, file->string(),
                         std::max(1, static_cast<int>(std::lround(text->fontSize * scale))),
                         text->wrap ? static_cast<int>(e.screenRect.w) : 0, e.screenRect.x, e.screenRect.y,
                         Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * e.group.alpha)});
                }
            }
        }
    }

    engine::World& world_;
    LevelScreen& screen_;
    std::map<const engine::Sprite*, int> pictures_;
    float ppu_ = engine::kPixelsPerUnit;
    engine::Vec2 centre_, min_, max_;
};

}  // namespace

LevelScreen ReadLevelScreen(engine::World& world) {
    LevelScreen screen;
    Reader(world, screen).Read();
    return screen;
}

}  // namespace baselines
