// A full frame at 1280x720 on the software renderer (what headless runs and screenshots use): a screen
// of tiles over a parallax background, 50 sprites, a global light and 4 point lights, and a HUD with
// texts and a bar. Time per iteration is the time per frame; the target is under 4 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/parallax_background.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using engine::SceneObject;
using engine::Vec2;

std::shared_ptr<engine::Tile> MakeTile(const std::string& sprite) {
    return engine::Tile::Make(sprite, sprite);
}

// Both anchors are set to the same point, so there is no span between them to stretch over and
// sizeDelta is the widget's whole size, such as 192 by 24 for the bar's frame.
SceneObject* UiObject(engine::World& world, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject* object = world.CreateObject("Widget", parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

// The benchmark's scene, built once per run.
struct BenchScene {
    engine::World world;
    // Borrowed pointers to components that belong to world; they are usable only while this scene
    // exists.
    std::vector<engine::Text*> texts;

    BenchScene() {
        // Set before anything else, because the sprites and tiles below are named by resource
        // paths.
        engine::resources::SetContentRoot(EMBERS_DEFAULT_CONTENT_DIR);
        engine::render::RegisterTypes();
        world.CreateObject("Main Camera")->AddComponent<engine::Camera>();

        auto* far = world.CreateObject("Far")->AddComponent<engine::ParallaxBackground>();
        far->image = engine::AssetRef<engine::Sprite>("Sprites/Background/far");
        far->factor = 0.2f;

        auto* back = world.CreateObject("Wall")->AddComponent<engine::Tilemap>();
        back->SetSortingOrder(-10);
        auto* ground = world.CreateObject("Ground")->AddComponent<engine::Tilemap>();
        auto wall = MakeTile("Tiles/brick_bg"), fill = MakeTile("Tiles/ground_fill"),
             top = MakeTile("Tiles/ground_top");
        // The loops fill 22 by 12 cells, which makes 264 wall tiles. The ground takes the rows
        // from -6 to -3, 88 tiles in all, with the top tile on row -3 and fill on the three rows
        // under it.
        for (int y = -6; y < 6; ++y) {
            for (int x = -11; x < 11; ++x) {
                back->SetTile({x, y, 0}, wall);
                if (y < -2) ground->SetTile({x, y, 0}, y == -3 ? top : fill);
            }
        }

        for (int i = 0; i < 50; ++i) {
            SceneObject* object = world.CreateObject("Sprite");
            // Ten columns by five rows: x runs from -9.5 to 9.4 and y from -2.0 to 4.4. The
            // integer division i / 10 gives the row.
            object->SetPosition({-9.5f + (i % 10) * 2.1f, -2.0f + (i / 10) * 1.6f, 0});
            auto* sprite = object->AddComponent<engine::SpriteRenderer>();
            sprite->SetSprite(i % 3 == 0   ? "Sprites/Player/idle_0"
                              : i % 3 == 1 ? "Sprites/Items/firewood"
                                           : "Sprites/Torch/lit_0");
            sprite->flipX = i % 2 == 0;
            // Consecutive sprites get different orders from 0 to 4, and different images too, so
            // creation order is not drawing order and the renderer has to sort them.
            sprite->sortingOrder = i % 5;
        }

        auto* global = world.CreateObject("Global Light")->AddComponent<engine::GlobalLight2D>();
        global->color = {0.5f, 0.55f, 0.7f, 1};
        global->intensity = 0.5f;
        for (int i = 0; i < 4; ++i) {
            SceneObject* object = world.CreateObject("Torch");
            // The torches stand at x = -7.5, -2.5, 2.5 and 7.5. With a radius of 4 and a spacing
            // of 5, neighbouring lights overlap by 3 units, so some pixels are lit by two of them.
            object->SetPosition({-7.5f + i * 5.0f, -1.5f, 0});
            object->AddComponent<engine::Light2D>()->radius = 4;
        }

        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* bar = UiObject(world, canvas, {0, 1}, {150, -40}, {192, 24})->AddComponent<engine::Image>();
        bar->SetSprite("Sprites/UI/healthbar_frame");
        auto* fillBar = UiObject(world, canvas, {0, 1}, {130, -40}, {150, 24})->AddComponent<engine::Image>();
        fillBar->SetSprite("Sprites/UI/healthbar_fill");
        const char* lines[] = {"提示：靠近火把可以恢复生命", "生命 87", "成就解锁：第一次取暖", "设置",
                               "退出"};
        for (int i = 0; i < 5; ++i) {
            // The lines are 40 apart and 36 high, so they sit at -100, -140 and so on down to -260
            // without overlapping.
            auto* text = UiObject(world, canvas, {0.5f, 1}, {0, -100.0f - 40 * i}, {800, 36})
                             ->AddComponent<engine::Text>();
            text->text = lines[i];
            text->fontSize = 28;
            text->alignment = engine::TextAnchor::MiddleCenter;
            texts.push_back(text);
        }
        // Called for its effect alone: the UI system has to be there before the step below.
        world.Service<engine::UiSystem>();
        // One step lets the new components start before the first frame is drawn.
        world.Step(1.0f / 120.0f);
    }
};

// The world is not stepped inside the loop, so the time is that of DrawFrame alone, on a scene
// that does not change.
void BM_FullFrameSoftware(benchmark::State& state) {
    BenchScene scene;
    engine::Renderer& renderer = scene.world.Service<engine::Renderer>();
    renderer.DrawFrame();  // caches, fonts and textures are made once
    for (auto _ : state)
        renderer.DrawFrame();
    // Read after the loop, these describe the last frame drawn. If they differ between two runs,
    // the runs drew different scenes and their times do not compare.
    state.counters["point_lights"] = renderer.Stats().pointLights;
    state.counters["drawables"] = renderer.Stats().drawables;
}
BENCHMARK(BM_FullFrameSoftware)->Unit(benchmark::kMillisecond);

// The same frame while a typewriter adds a character to one text every frame (a new text texture each time).
void BM_FullFrameWithChangingText(benchmark::State& state) {
    BenchScene scene;
    engine::Renderer& renderer = scene.world.Service<engine::Renderer>();
    renderer.DrawFrame();
    const std::string full = "余烬之火照亮黑夜，前方的路还很长，小心脚下的陷阱与敌人的子弹。";
    size_t shown = 0;
    for (auto _ : state) {
        // Each character here takes three bytes in UTF-8, so steps of three never cut one in half.
        // The 31 characters make 93 bytes: shown goes 3, 6 and so on up to 90, then wraps to 0,
        // which shows an empty text.
        shown = (shown + 3) % full.size();
        scene.texts[0]->text = full.substr(0, shown - shown % 3);
        renderer.DrawFrame();
    }
}
BENCHMARK(BM_FullFrameWithChangingText)->Unit(benchmark::kMillisecond);

}  // namespace
