// Screenshots: a headless run draws a fixture scene the same way every time, in process and through
// the game binary's "screenshot PATH" script command.

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/render/render_device.hpp"
#include "engine/render/render_module.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/script/script.hpp"
#include "engine/tilemap/tilemap_module.hpp"
#include "engine/ui/ui_module.hpp"
#include "tests/engine/render/fixture_scene.hpp"
#include "tests/support/embers_process.hpp"

namespace embers::test {
namespace {

// Draws one fixture scene by several routes and demands the same pixels from each, so that
// whatever makes drawing depend on timing or leftover state shows up as a difference. The routes
// are a new World in this process, two runs of the game binary, and a hidden window drawn in
// software. SetUp registers the component types and writes the content first, because every route
// reads the scene by name and builds its objects from that. ExpectRichPicture goes with each
// comparison, since two blank pictures would also be equal.
class Screenshot : public RenderFixture {
protected:
    void SetUp() override {
        engine::ui::RegisterTypes();
        engine::InstallTilemapModule();
        std::filesystem::create_directories(content.Path() / "Scenes");
        WriteFixtureContent(content.Path());
    }
    // The ASSERTs return from this helper alone: after a wrong size the calling test still runs on
    // to its own comparison.
    static void ExpectRichPicture(const engine::PixelImage& image) {
        ASSERT_EQ(image.width, 1280);
        ASSERT_EQ(image.height, 720);
        EXPECT_FALSE(image.IsUniform());
        // Tiles, two sprites, a light's gradient and anti-aliased text make many colours.
        EXPECT_GT(image.DistinctColours(), 50u);
    }
};

// The world dies on return, so a second call starts from new objects and a new renderer.
engine::PixelImage DrawFixtureInAFreshWorld() {
    engine::World world;
    auto description = engine::SceneManager::ReadScene("Fixture");
    EXPECT_TRUE(description.has_value());
    // EXPECT_TRUE does not stop the function, and ASSERT cannot be used in one that returns a
    // value, so a missing scene needs this check before it is read.
    if (description) engine::BuildObjects(world, (*description)["objects"], "Scenes/Fixture.json");
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60.0f);
    return world.Service<engine::Renderer>().CaptureFrame();
}

TEST_F(Screenshot, TheFixtureDrawsIdenticallyInTwoWorlds) {
    LogCapture logs;
    engine::PixelImage first = DrawFixtureInAFreshWorld();
    engine::PixelImage second = DrawFixtureInAFreshWorld();
    // The message is built only on failure, when there is a line for front() to return.
    EXPECT_TRUE(logs.Lines().empty()) << logs.Texts().front();
    ExpectRichPicture(first);
    EXPECT_TRUE(first.pixels == second.pixels);
}

TEST_F(Screenshot, TheGameBinaryWritesTheSamePngOnTwoHeadlessRuns) {
    std::vector<engine::PixelImage> shots;
    for (int run = 0; run < 2; ++run) {
        EmbersProcess process;
        std::filesystem::path file = process.DataDir() / "shot.png";
        EmbersRun result = process.Run("30 screenshot " + file.string(), 40,
                                       {"--content", content.Path().string(), "--scene", "Fixture"});
        // ASSERT leaves the test at once, so both entries of shots exist when they are compared
        // below.
        ASSERT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.Count("render: screenshot " + file.string()), 1);
        EXPECT_EQ(result.Count("[warning]") + result.Count("[error]"), 0);
        auto image = engine::LoadPng(file);
        ASSERT_TRUE(image.has_value());
        shots.push_back(*image);
    }
    ExpectRichPicture(shots[0]);
    EXPECT_TRUE(shots[0].pixels == shots[1].pixels);
}

// A window without a GPU (SDL's dummy video driver has none) chooses by itself to draw its frame in
// memory and copy it into the window's framebuffer; what the window shows must be the off-screen frame.
TEST_F(Screenshot, AWindowDrawnInSoftwareShowsTheSameFrameAsTheOffScreenDevice) {
    // SDL picks its video driver during initialisation, so the hint has to come before it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // Declared outside the block to outlive it: the world goes first, then this test's hold on the
    // device, and only then is the window destroyed.
    engine::PixelImage shown;
    {
        std::shared_ptr<engine::RenderDevice> device = engine::RenderDevice::CreateForWindow(window, false);
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(device->IsSoftware());
        EXPECT_TRUE(device->WindowFromMemory());
        engine::World world;
        world.Service<engine::Renderer>().UseDevice(device);
        auto description = engine::SceneManager::ReadScene("Fixture");
        ASSERT_TRUE(description.has_value());
        engine::BuildObjects(world, (*description)["objects"], "Scenes/Fixture.json");
        // The same ten steps as in DrawFixtureInAFreshWorld, so both pictures show the scene at
        // the same game time.
        for (int i = 0; i < 10; ++i)
            world.Step(1.0f / 60.0f);
        world.Service<engine::Renderer>().DrawFrame();
        device->Present(&shown);
        EXPECT_TRUE(world.Service<engine::Renderer>().Stats().lit);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    engine::PixelImage offScreen = DrawFixtureInAFreshWorld();
    // The loop below indexes both pictures with one counter, so their sizes must agree first.
    ASSERT_EQ(shown.width, offScreen.width);
    ASSERT_EQ(shown.height, offScreen.height);
    ExpectRichPicture(shown);
    // Only the low 24 bits of a pixel count: 0xFF102030 and 0x00102030 pass as equal.
    size_t different = 0;
    for (size_t i = 0; i < shown.pixels.size(); ++i)
        different += (shown.pixels[i] & 0xFFFFFFu) != (offScreen.pixels[i] & 0xFFFFFFu);
    EXPECT_EQ(different, 0u);
}

TEST_F(Screenshot, TheScriptCommandNeedsAFileName) {
    engine::render::RegisterScriptCommands();
    LogCapture logs;
    engine::ScriptCommands::Instance().Run({0, "screenshot", "", 1});
    EXPECT_EQ(logs.Count("screenshot needs a file name"), 1);
}

}  // namespace
}  // namespace embers::test
