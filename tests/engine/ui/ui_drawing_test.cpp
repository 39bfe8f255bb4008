// What the interface looks like on the frame: images in sibling and canvas order, group opacity, the
// states of a button, nine-slice borders, the focus ring and Chinese text.

#include "engine/render/render_device.hpp"
#include "tests/engine/render/render_fixture.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

class UiDrawing : public UiFixture {
protected:
    engine::Image* Box(const std::string& name, SceneObject* parent, UiRect rect, engine::Color colour) {
        auto* image = Widget(name, parent, rect)->AddComponent<engine::Image>();
        image->color = colour;
        return image;
    }
    engine::PixelImage Capture() { return world.Service<engine::Renderer>().CaptureFrame(); }
    // The frame pixel at a canvas point.
    static uint32_t At(const engine::PixelImage& frame, Vec2 p) {
        Vec2 s = Screen(p);
        return frame.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    TempContent content;
};

TEST_F(UiDrawing, LaterSiblingsAndHigherCanvasesCoverAndGroupsFade) {
    Box("Red", canvas, {100, 100, 200, 200}, {1, 0, 0, 1});
    engine::Image* blue = Box("Blue", canvas, {200, 100, 200, 200}, {0, 0, 1, 1});
    engine::PixelImage frame = Capture();
    EXPECT_EQ(At(frame, {150, 150}), kRed);
    EXPECT_EQ(At(frame, {250, 150}), kBlue);
    EXPECT_EQ(At(frame, {350, 150}), kBlue);
    EXPECT_EQ(At(frame, {50, 50}), kBlack);

    canvas->FindInChildren("Red")->SetAsLastSibling();
    EXPECT_EQ(At(Capture(), {250, 150}), kRed);

    SceneObject* above = MakeCanvas("Above", 5);
    Box("Green", above, {120, 120, 20, 20}, {0, 1, 0, 1});
    EXPECT_EQ(At(Capture(), {130, 130}), kGreen);

    Group(&blue->Owner(), 0.5f, true, true);
    uint32_t faded = At(Capture(), {350, 150});
    EXPECT_NEAR(Blue(faded), 128, 2);
    Group(&blue->Owner(), 0, false, false);
    EXPECT_EQ(At(Capture(), {350, 150}), kBlack);
}

TEST_F(UiDrawing, AButtonShowsWhetherItIsPressedOrDisabled) {
    engine::Button* button = MakeButton("Button", canvas, {100, 100, 200, 80});
    EXPECT_EQ(At(Capture(), {200, 140}), kWhite);
    Press({200, 140}, 3);  // a finger: no hovering afterwards
    ui.ProcessInput();
    uint32_t pressed = At(Capture(), {200, 140});
    EXPECT_NEAR(Red(pressed), 184, 2);  // the pressed tint (0.72, 0.66, 0.6)
    EXPECT_NEAR(Blue(pressed), 153, 2);
    Release({200, 140}, 3);
    ui.ProcessInput();
    EXPECT_EQ(At(Capture(), {200, 140}), kWhite);
    button->SetInteractable(false);
    uint32_t disabled = At(Capture(), {200, 140});
    EXPECT_NEAR(Red(disabled), 84, 3);  // 0.55 grey at 0.6 opacity over black
}

TEST_F(UiDrawing, NineSliceCornersKeepTheirSizeAndTheCentreStretches) {
    // 12 x 12: a 4-pixel red border around a blue centre.
    WritePng(content.Path(), "Sprites/frame", 12, 12,
             [](int x, int y) { return (x < 4 || y < 4 || x >= 8 || y >= 8) ? kRed : kBlue; });
    engine::Image* image = Box("Frame", canvas, {100, 100, 400, 200}, {1, 1, 1, 1});
    image->SetSprite("Sprites/frame");
    image->border = {4, 4, 4, 4};
    image->borderScale = 2;
    engine::PixelImage frame = Capture();
    EXPECT_EQ(At(frame, {103, 103}), kRed);   // a corner
    EXPECT_EQ(At(frame, {300, 296}), kRed);   // the top edge, 8 pixels thick
    EXPECT_EQ(At(frame, {300, 290}), kBlue);  // just inside it
    EXPECT_EQ(At(frame, {109, 200}), kBlue);  // just inside the left edge
    EXPECT_EQ(At(frame, {300, 200}), kBlue);  // the centre
}

TEST_F(UiDrawing, AStretchedImageShowsEveryPartInProportionWhileItsSizeChanges) {
    // 16 x 16 in quadrants: red top left, green top right, blue bottom left, white bottom right.
    WritePng(content.Path(), "Sprites/quadrants", 16, 16, [](int x, int y) {
        if (y < 8) return x < 8 ? kRed : kGreen;
        return x < 8 ? kBlue : kWhite;
    });
    engine::Image* image = Box("Quadrants", canvas, {100, 100, 100, 60}, {1, 1, 1, 1});
    image->SetSprite("Sprites/quadrants");
    auto* rect = image->Owner().GetComponent<engine::RectTransform>();
    engine::RenderDevice* device = world.Service<engine::Renderer>().Device();
    ASSERT_NE(device, nullptr);
    // Sizes that change every frame (a size animation): each quadrant keeps its colour and place, and
    // the copies made for the sizes do not pile up.
    for (int step = 0; step < 300; ++step) {
        float width = 30 + step, height = 20 + step % 7;
        rect->sizeDelta = {width, height};
        engine::PixelImage frame = Capture();
        if (step % 50 != 0) continue;
        float left = 100 + width / 4, right = 100 + width * 3 / 4;
        float top = 100 + height * 3 / 4, bottom = 100 + height / 4;  // canvas y counts upward
        EXPECT_EQ(At(frame, {left, top}), kRed) << step;
        EXPECT_EQ(At(frame, {right, top}), kGreen) << step;
        EXPECT_EQ(At(frame, {left, bottom}), kBlue) << step;
        EXPECT_EQ(At(frame, {right, bottom}), kWhite) << step;
        EXPECT_EQ(At(frame, {100 + width + 2, bottom}), kBlack) << step;
    }
    EXPECT_LE(device->CachedScaledCount(), 122u);  // the last two seconds' worth
    // Screen-sized copies are let go sooner, so that memory stays bounded.
    for (int step = 0; step < 30; ++step) {
        rect->sizeDelta = {1000.0f + step, 600};
        Capture();
    }
    EXPECT_LE(device->CachedScaledCount(), 15u);
}

struct TurnCase {
    float degrees;
    uint32_t left, top, right, bottom;  // the colours just inside each edge's middle
};

TEST_F(UiDrawing, ATurnedImageTurnsItsPictureAboutItsPivot) {
    // Red top half, blue bottom half.
    WritePng(content.Path(), "Sprites/arrow", 16, 16, [](int, int y) { return y < 8 ? kRed : kBlue; });
    engine::Image* image = Box("Arrow", canvas, {200, 200, 80, 80}, {1, 1, 1, 1});
    image->SetSprite("Sprites/arrow");
    // The same rectangle, pivoting about its centre.
    auto* layout = image->Owner().GetComponent<engine::RectTransform>();
    layout->pivot = {0.5f, 0.5f};
    layout->anchoredPosition = {240, 240};
    const TurnCase cases[] = {
        {0, kRed, kRed, kBlue, kBlue},   {90, kRed, kBlue, kBlue, kRed},  // the top now points left
        {180, kBlue, kBlue, kRed, kRed}, {-90, kBlue, kRed, kRed, kBlue}, {450, kRed, kBlue, kBlue, kRed},
    };
    for (const TurnCase& c : cases) {
        image->Owner().SetLocalRotation(c.degrees);
        engine::PixelImage frame = Capture();
        // Just inside each edge, a little off its middle: above it on the left, right of it at the
        // top, below it on the right, left of it at the bottom.
        EXPECT_EQ(At(frame, {204, 250}), c.left) << c.degrees;
        EXPECT_EQ(At(frame, {250, 276}), c.top) << c.degrees;
        EXPECT_EQ(At(frame, {276, 230}), c.right) << c.degrees;
        EXPECT_EQ(At(frame, {230, 204}), c.bottom) << c.degrees;
    }
    // About the bottom left corner, a quarter turn swings the picture out to the left of its rectangle.
    layout->pivot = {0, 0};
    layout->anchoredPosition = {200, 200};
    image->Owner().SetLocalRotation(90);
    engine::PixelImage frame = Capture();
    EXPECT_EQ(At(frame, {240, 240}), kBlack);
    EXPECT_EQ(At(frame, {130, 240}), kRed);
    EXPECT_EQ(At(frame, {190, 240}), kBlue);
}

TEST_F(UiDrawing, TheFocusRingShowsAroundTheFocusedButtonOnlyAfterAKey) {
    SceneObject* view = View("Menu", canvas);
    MakeButton("StartButton", view, {540, 300, 200, 60});
    EXPECT_EQ(At(Capture(), {538, 330}), At(Capture(), {520, 330}));
    ui.Navigate(engine::MoveDirection::Down);
    ui.ProcessInput();
    uint32_t ring = At(Capture(), {538, 330});
    EXPECT_GT(Red(ring), 200);
    EXPECT_LT(Blue(ring), 120);
}

TEST_F(UiDrawing, ChineseTextDrawsInsideItsRectangle) {
    LinkFonts(content.Path());
    auto* text = Widget("Title", canvas, {400, 500, 480, 80})->AddComponent<engine::Text>();
    text->text = "余烬";
    text->fontSize = 60;
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::PixelImage frame = Capture();
    int inside = 0, outside = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            if (frame.At(x, y) == kBlack) continue;
            bool in = x >= 400 && x < 880 && y >= 720 - 580 && y < 720 - 500;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 800);
    EXPECT_EQ(outside, 0);
    Vec2 size = text->PreferredSize();
    EXPECT_GT(size.x, 100);
    EXPECT_LT(size.x, 130);
}

}  // namespace
}  // namespace embers::test
