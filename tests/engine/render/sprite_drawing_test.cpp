// Sprites in the world pass: order, mirroring, visibility, tint, pivot and the camera's mapping.

#include "tests/engine/render/render_fixture.hpp"

namespace embers::test {
namespace {

using engine::Vec2;

class SpriteDrawing : public RenderFixture {
protected:
    void SetUp() override {
        WriteSolid("Sprites/red", kRed);
        WriteSolid("Sprites/blue", kBlue);
        WriteSolid("Sprites/white", kWhite);
        // Left half red, right half blue.
        WriteImage("Sprites/halves", 32, 32, [](int x, int) { return x < 16 ? kRed : kBlue; });
        AddCamera();
    }
};

struct OrderCase {
    int firstOrder;
    int secondOrder;
    uint32_t expected;  // the colour where the two overlap
};

TEST_F(SpriteDrawing, OverlapShowsTheHigherSortingOrderThenTheLaterMade) {
    const OrderCase cases[] = {
        {0, 0, kBlue},  // equal: the one made later covers
        {1, 0, kRed},   // higher order wins although made first
        {0, 1, kBlue},
        {-5, -6, kRed},
    };
    for (const OrderCase& c : cases) {
        engine::SpriteRenderer* first = AddSprite("Sprites/red", {0, 0}, c.firstOrder);
        engine::SpriteRenderer* second = AddSprite("Sprites/blue", {0.5f, 0}, c.secondOrder);
        engine::PixelImage frame = Capture();
        EXPECT_EQ(AtWorld(frame, {0.25f, 0}), c.expected) << c.firstOrder << " vs " << c.secondOrder;
        EXPECT_EQ(AtWorld(frame, {-0.4f, 0}), kRed);
        EXPECT_EQ(AtWorld(frame, {0.9f, 0}), kBlue);
        world.Destroy(&first->Owner());
        world.Destroy(&second->Owner());
        world.Step(0.01f);
    }
}

TEST_F(SpriteDrawing, FlipXAndANegativeScaleMirror) {
    engine::SpriteRenderer* sprite = AddSprite("Sprites/halves", {0, 0});
    engine::PixelImage plain = Capture();
    EXPECT_EQ(AtWorld(plain, {-0.25f, 0}), kRed);
    EXPECT_EQ(AtWorld(plain, {0.25f, 0}), kBlue);

    sprite->flipX = true;
    engine::PixelImage flipped = Capture();
    EXPECT_EQ(AtWorld(flipped, {-0.25f, 0}), kBlue);
    EXPECT_EQ(AtWorld(flipped, {0.25f, 0}), kRed);

    // Both together cancel out.
    sprite->Owner().SetLocalScale({-1, 1, 1});
    engine::PixelImage both = Capture();
    EXPECT_EQ(AtWorld(both, {-0.25f, 0}), kRed);
}

struct MarginCase {
    bool flipX;
    bool flipY;
    float scale;
};

// Only the visible part of a sprite is drawn; the part must still land where the whole picture would
// put it, mirrored and scaled or not.
TEST_F(SpriteDrawing, APictureWithTransparentMarginsLandsWhereTheWholeSpriteWould) {
    // 32 x 32, transparent but for a red 8 x 8 block near the top left and a blue 4 x 4 one lower right;
    // the margins differ on opposite sides, so mirroring moves the visible part.
    WriteImage("Sprites/sparse", 32, 32, [](int x, int y) {
        if (x >= 4 && x < 12 && y >= 4 && y < 12) return kRed;
        if (x >= 20 && x < 24 && y >= 20 && y < 24) return kBlue;
        return 0u;
    });
    const MarginCase cases[] = {
        {false, false, 1}, {true, false, 1},  {false, true, 1},
        {true, true, 1},   {false, false, 2}, {true, false, 3},
    };
    engine::SpriteRenderer* sprite = AddSprite("Sprites/sparse", {0, 0});
    for (const MarginCase& c : cases) {
        sprite->flipX = c.flipX;
        sprite->flipY = c.flipY;
        sprite->Owner().SetLocalScale({c.scale, c.scale, 1});
        // Where the centre of a sprite pixel ends up in the world.
        auto at = [&](float px, float py) {
            if (c.flipX) px = 32 - px;
            if (c.flipY) py = 32 - py;
            return Vec2{(px - 16) / 32 * c.scale, (16 - py) / 32 * c.scale};
        };
        engine::PixelImage frame = Capture();
        std::string label =
            std::to_string(c.flipX) + std::to_string(c.flipY) + " x" + std::to_string(c.scale);
        EXPECT_EQ(AtWorld(frame, at(8, 8)), kRed) << label;
        EXPECT_EQ(AtWorld(frame, at(4.5f, 4.5f)), kRed) << label;
        EXPECT_EQ(AtWorld(frame, at(22, 22)), kBlue) << label;
        EXPECT_EQ(AtWorld(frame, at(23.5f, 23.5f)), kBlue) << label;
        EXPECT_EQ(AtWorld(frame, at(20, 8)), kBlack) << label;    // a transparent part
        EXPECT_EQ(AtWorld(frame, at(3.5f, 8)), kBlack) << label;  // just outside the red block
    }
}

TEST_F(SpriteDrawing, HiddenDisabledOrInactiveSpritesAreNotDrawn) {
    const std::function<void(engine::SpriteRenderer&, bool)> switches[] = {
        [](engine::SpriteRenderer& s, bool on) { s.visible = on; },
        [](engine::SpriteRenderer& s, bool on) { s.SetEnabled(on); },
        [](engine::SpriteRenderer& s, bool on) { s.Owner().SetActive(on); },
    };
    engine::SpriteRenderer* sprite = AddSprite("Sprites/white", {0, 0});
    for (size_t i = 0; i < std::size(switches); ++i) {
        switches[i](*sprite, false);
        EXPECT_EQ(AtWorld(Capture(), {0, 0}), kBlack) << "switch " << i;
        switches[i](*sprite, true);
        EXPECT_EQ(AtWorld(Capture(), {0, 0}), kWhite) << "switch " << i;
    }
}

TEST_F(SpriteDrawing, TintMultipliesAndFades) {
    engine::SpriteRenderer* sprite = AddSprite("Sprites/white", {0, 0});
    sprite->color = {1, 0, 0, 1};
    EXPECT_EQ(AtWorld(Capture(), {0, 0}), kRed);
    sprite->color = {1, 1, 1, 0.5f};
    uint32_t half = AtWorld(Capture(), {0, 0});
    EXPECT_NEAR(Red(half), 128, 2);
    EXPECT_NEAR(Blue(half), 128, 2);
}

TEST_F(SpriteDrawing, CameraShowsTwentyUnitsAcrossAtSixtyFourPixelsEach) {
    AddSprite("Sprites/white", {3, 2});
    engine::Camera* camera = engine::Camera::Main(world);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 64);
    EXPECT_FLOAT_EQ(camera->ViewSize().x, 20);
    engine::PixelImage frame = Capture();
    // The sprite's centre lands 3 x 64 right of and 2 x 64 above the frame's centre; its 32 pixels become 64.
    EXPECT_EQ(frame.At(640 + 192, 360 - 128), kWhite);
    EXPECT_EQ(frame.At(640 + 192 + 31, 360 - 128 - 31), kWhite);
    EXPECT_EQ(frame.At(640 + 192 + 33, 360 - 128), kBlack);

    camera->Owner().SetPosition({3, 2, 0});
    EXPECT_EQ(Capture().At(640, 360), kWhite);
}

TEST_F(SpriteDrawing, PivotAtTheBottomPutsTheSpriteAboveItsPosition) {
    engine::SpriteRenderer* sprite = AddSprite("Sprites/white", {0, 0});
    sprite->pivot = {0.5f, 0};
    engine::PixelImage frame = Capture();
    EXPECT_EQ(AtWorld(frame, {0, 0.9f}), kWhite);
    EXPECT_EQ(AtWorld(frame, {0, -0.1f}), kBlack);
}

TEST_F(SpriteDrawing, AnimationFramesSwapTheSpriteAndUnknownPathsKeepIt) {
    engine::SpriteRenderer* sprite = AddSprite("Sprites/red", {0, 0});
    engine::AnimationFrameSink& sink = *sprite;
    sink.ShowAnimationFrame("Sprites/blue");
    EXPECT_EQ(AtWorld(Capture(), {0, 0}), kBlue);
    LogCapture logs;
    sink.ShowAnimationFrame("Sprites/nothing_here");
    EXPECT_EQ(sprite->sprite.path, "Sprites/blue");
    EXPECT_EQ(logs.Count("no sprite \"Sprites/nothing_here\""), 1);
}

TEST_F(SpriteDrawing, APreparedFrameShowsItsOwnPathsSpriteWhateverAnswerComesWithIt) {
    engine::SpriteRenderer* sprite = AddSprite("Sprites/white", {0, 0});
    engine::AnimationFrameSink& sink = *sprite;
    const int blue = sink.PrepareAnimationFrame("Sprites/blue");
    const int red = sink.PrepareAnimationFrame("Sprites/red");
    const int missing = sink.PrepareAnimationFrame("Sprites/not_there");
    EXPECT_EQ(sink.PrepareAnimationFrame("Sprites/blue"), blue);
    EXPECT_EQ(sink.PrepareAnimationFrame(""), -1);
    struct Case {
        const char* path;
        int prepared;
        uint32_t shown;
    };
    const Case cases[] = {
        {"Sprites/blue", blue, kBlue}, {"Sprites/red", blue, kRed},    // an answer given for another path
        {"Sprites/blue", 1000, kBlue}, {"Sprites/white", -1, kWhite},  // never prepared
        {"Sprites/red", red, kRed},
    };
    for (const Case& c : cases) {
        sink.ShowPreparedAnimationFrame(c.path, c.prepared);
        EXPECT_EQ(sprite->sprite.path, c.path);
        EXPECT_EQ(AtWorld(Capture(), {0, 0}), c.shown) << c.path << " with " << c.prepared;
    }
    LogCapture logs;
    sink.ShowPreparedAnimationFrame("Sprites/not_there", missing);
    sink.ShowPreparedAnimationFrame("Sprites/not_there", missing);
    EXPECT_EQ(sprite->sprite.path, "Sprites/red");
    EXPECT_EQ(logs.Count("no sprite \"Sprites/not_there\""), 1);

    // A sprite dropped from the cache is the file as it is now, as if it were shown by path.
    WriteSolid("Sprites/blue", kGreen);
    engine::resources::ClearCache();
    sink.ShowPreparedAnimationFrame("Sprites/blue", blue);
    EXPECT_EQ(AtWorld(Capture(), {0, 0}), kGreen);
}

}  // namespace
}  // namespace embers::test
