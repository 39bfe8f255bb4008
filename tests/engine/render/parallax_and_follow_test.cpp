// Parallax backgrounds and the camera that follows a target within the level's bounds.

#include "engine/render/camera_follow.hpp"
#include "engine/render/parallax_background.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace embers::test {
namespace {

using engine::Vec2;

class Parallax : public RenderFixture {
protected:
    void SetUp() override {
        // A background as wide as the view: left half red, right half blue.
        WriteImage("Sprites/bg", 640, 360, [](int x, int) { return x < 320 ? kRed : kBlue; });
        camera = AddCamera();
        background = world.CreateObject("Background")->AddComponent<engine::ParallaxBackground>();
        background->image = engine::AssetRef<engine::Sprite>("Sprites/bg");
    }
    engine::Camera* camera = nullptr;
    engine::ParallaxBackground* background = nullptr;
};

TEST_F(Parallax, FactorZeroStaysOnScreenAndOneMovesWithTheWorld) {
    background->repeatX = false;
    struct Case {
        float factor;
        float cameraX;
        uint32_t atScreenLeft;   // frame x = 600
        uint32_t atScreenRight;  // frame x = 1000
    };
    const Case cases[] = {
        {0.0f, 0, kRed, kBlue},
        {0.0f, 5, kRed, kBlue},  // fixed on screen
        {1.0f, 0, kRed, kBlue},
        {1.0f, 5, kBlue, kBlack},  // 5 units (320 px) to the left: its right edge is at x = 960
        {0.5f, 5, kBlue, kBlue},   // 2.5 units (160 px) to the left
    };
    for (const Case& c : cases) {
        background->factor = c.factor;
        camera->Owner().SetPosition({c.cameraX, 0, 0});
        engine::PixelImage frame = Capture();
        EXPECT_EQ(frame.At(600, 360), c.atScreenLeft) << c.factor << " at " << c.cameraX;
        EXPECT_EQ(frame.At(1000, 360), c.atScreenRight) << c.factor << " at " << c.cameraX;
    }
}

TEST_F(Parallax, RepeatingCoversTheWholeViewWhereverTheCameraIs) {
    background->factor = 0.7f;
    for (float x : {-37.0f, 0.0f, 12.3f, 401.0f}) {
        camera->Owner().SetPosition({x, 0, 0});
        engine::PixelImage frame = Capture();
        for (int sx = 0; sx < 1280; sx += 8)
            ASSERT_NE(frame.At(sx, 360), kBlack) << "x " << sx << " camera " << x;
    }
}

class Follow : public RenderFixture {
protected:
    void SetUp() override {
        camera = AddCamera();
        player = world.CreateObject("Hero");
        follow = camera->Owner().AddComponent<engine::CameraFollow>();
        follow->targetName = "Hero";
    }
    Vec2 CameraAt() const { return camera->Center(); }
    engine::Camera* camera = nullptr;
    engine::SceneObject* player = nullptr;
    engine::CameraFollow* follow = nullptr;
};

TEST_F(Follow, FindsItsTargetByNameAndClosesTheGapSmoothly) {
    player->SetPosition({0, 0, 0});
    follow->damping = 0.2f;
    world.Step(0.02f);  // starts: snaps onto the target
    EXPECT_EQ(CameraAt(), (Vec2{0, 0}));
    player->SetPosition({10, 0, 0});
    world.Step(0.1f);
    float afterOne = CameraAt().x;
    EXPECT_GT(afterOne, 3.0f);  // 1 - e^-0.5 of the gap
    EXPECT_LT(afterOne, 4.5f);
    for (int i = 0; i < 60; ++i)
        world.Step(0.1f);
    EXPECT_NEAR(CameraAt().x, 10, 0.01f);
}

TEST_F(Follow, TheViewStaysInsideTheBoundsAndCentresInASmallLevel) {
    follow->damping = 0;
    follow->useBounds = true;
    follow->boundsMin = {0, 0};
    follow->boundsMax = {100, 8};  // lower than the 11.25-unit view: centred vertically
    struct Case {
        Vec2 player;
        Vec2 camera;
    };
    const Case cases[] = {{{50, 3}, {50, 4}}, {{2, 3}, {10, 4}}, {{99, -20}, {90, 4}}, {{-40, 40}, {10, 4}}};
    for (const Case& c : cases) {
        player->SetPosition({c.player.x, c.player.y, 0});
        world.Step(0.02f);
        EXPECT_EQ(CameraAt(), c.camera) << c.player.x << ", " << c.player.y;
    }
}

}  // namespace
}  // namespace embers::test
