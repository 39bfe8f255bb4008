// The light map: a lit scene is multiplied by its global light plus its point lights; an unlit scene is
// drawn as it is; overlays (the user interface) are never lit.

#include "engine/render/light_2d.hpp"
#include "engine/render/light_map.hpp"
#include "engine/render/screen_painter.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace embers::test {
namespace {

using engine::Vec2;

class Lighting : public RenderFixture {
protected:
    void SetUp() override {
        WriteSolid("Sprites/white", kWhite);
        AddCamera();
        // A white wall across the whole view.
        engine::SpriteRenderer* wall = AddSprite("Sprites/white", {0, 0});
        wall->Owner().SetLocalScale({24, 14, 1});
    }
    engine::GlobalLight2D* AddGlobal(float intensity) {
        auto* light = world.CreateObject("Global Light")->AddComponent<engine::GlobalLight2D>();
        light->intensity = intensity;
        return light;
    }
    engine::Light2D* AddTorch(Vec2 at) {
        engine::SceneObject* object = world.CreateObject("Torch");
        object->SetPosition({at.x, at.y, 0});
        auto* light = object->AddComponent<engine::Light2D>();
        light->color = {1, 1, 1, 1};
        light->radius = 3;
        light->innerRadius = 0.5f;
        return light;
    }
};

TEST_F(Lighting, WithoutAGlobalLightTheSceneIsFullyBrightAndPointLightsDoNothing) {
    AddTorch({4, 0});
    engine::PixelImage frame = Capture();
    EXPECT_EQ(AtWorld(frame, {-6, 2}), kWhite);
    EXPECT_EQ(AtWorld(frame, {4, 0}), kWhite);
    EXPECT_FALSE(world.Service<engine::Renderer>().Stats().lit);
}

TEST_F(Lighting, ATorchLightsItsSurroundingsOnlyWhileSwitchedOn) {
    AddGlobal(0.25f);
    engine::Light2D* torch = AddTorch({4, 0});
    torch->SetEnabled(false);
    engine::PixelImage dark = Capture();
    EXPECT_NEAR(Red(AtWorld(dark, {4, 0})), 64, 1);
    EXPECT_NEAR(Red(AtWorld(dark, {-6, 2})), 64, 1);

    torch->SetEnabled(true);
    engine::PixelImage lit = Capture();
    EXPECT_EQ(AtWorld(lit, {4, 0}), kWhite);      // within the inner radius: full
    int between = Red(AtWorld(lit, {5.75f, 0}));  // half way out: brighter than ambient, not full
    EXPECT_GT(between, 70);
    EXPECT_LT(between, 250);
    EXPECT_NEAR(Red(AtWorld(lit, {-6, 2})), 64, 1);  // out of reach: ambient
    EXPECT_EQ(world.Service<engine::Renderer>().Stats().pointLights, 1);
}

TEST_F(Lighting, LowerIntensityDimsTheLight) {
    AddGlobal(0.0f);
    engine::Light2D* light = AddTorch({0, 0});
    light->color = {1, 0.5f, 0.25f, 1};
    const std::pair<float, int> cases[] = {{1.0f, 255}, {0.35f, 89}, {0.0f, 0}};
    for (auto [intensity, red] : cases) {
        light->intensity = intensity;
        uint32_t centre = AtWorld(Capture(), {0, 0});
        EXPECT_NEAR(Red(centre), red, 1) << intensity;
        EXPECT_NEAR(Green(centre), red / 2, 1) << intensity;
    }
}

TEST_F(Lighting, OverlaysDrawUnlitOverALitWorld) {
    AddGlobal(0.1f);
    world.Service<engine::Renderer>().AddOverlay(0, [](engine::ScreenPainter& painter) {
        painter.FillRect({0, 0, 100, 100}, {1, 1, 1, 1});
    });
    engine::PixelImage frame = Capture();
    EXPECT_EQ(frame.At(50, 50), kWhite);
    EXPECT_NEAR(Red(frame.At(640, 360)), 26, 1);
}

TEST(LightMap, AShapedLightLightsOnlyThePixelsInsideItsPolygon) {
    engine::LightMap map;
    // A wedge from the light's centre to the right, 10 pixels wide at its far end.
    const std::vector<Vec2> wedge{{10, 10}, {30, 5}, {30, 15}};
    map.Compute(40, 20, {0, 0, 0, 1}, {{{10, 10}, 25, 24, {1, 1, 1, 1}, wedge}});
    auto lit = [&](int x, int y) { return (map.Pixels()[static_cast<size_t>(y) * 40 + x] & 0xFF) > 0; };
    EXPECT_TRUE(lit(20, 10));
    EXPECT_TRUE(lit(28, 6));
    EXPECT_FALSE(lit(20, 4)) << "outside the wedge, though inside the disc";
    EXPECT_FALSE(lit(5, 10)) << "behind the light";
    EXPECT_FALSE(lit(35, 10)) << "beyond the polygon";
    map.Compute(40, 20, {0, 0, 0, 1},
                {{{10, 10}, 25, 24, {1, 1, 1, 1}, std::span<const Vec2>(wedge.data(), 2)}});
    EXPECT_FALSE(lit(20, 10)) << "a shape without area lights nothing";
}

TEST(LightMap, AddsLightsToTheAmbientAndClampsEachChannel) {
    engine::LightMap map;
    map.Compute(40, 20, {0.2f, 0.2f, 0.2f, 1}, {{{10, 10}, 8, 2, {2.0f, 0.5f, 0, 1}, {}}});
    auto at = [&](int x, int y) { return map.Pixels()[static_cast<size_t>(y) * 40 + x]; };
    EXPECT_EQ(at(10, 10), 0xFFFFB333u);  // red clamped at full; green 0.2 + 0.5; blue ambient
    EXPECT_EQ(at(35, 10), 0xFF333333u);  // beyond the radius
    uint32_t edge = at(16, 10);          // between inner and outer radius
    EXPECT_GT(Green(edge), 0x33);
    EXPECT_LT(Green(edge), 0xB3);

    std::vector<uint32_t> pixels(40 * 20, 0xFF808080u);
    pixels[0] = 0xFF000000u;
    map.MultiplyInto(pixels);
    EXPECT_EQ(pixels[0], 0xFF000000u);                       // black stays black
    EXPECT_EQ(pixels[10 * 40 + 35], 0xFF1A1A1Au);            // grey 128 x 0.2
    EXPECT_EQ(pixels[10 * 40 + 10] & 0xFF0000u, 0x800000u);  // full light keeps the colour
}

}  // namespace
}  // namespace embers::test
