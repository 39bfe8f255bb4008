// A cut-scene played by the real game, headless, as a player would: the fixture level binds its
// timeline when it starts, waits for the start button, shows its two shots, lets its speaker appear and
// type, and gives the follow camera back when the stop button is clicked.

#include <gtest/gtest.h>

#include "engine/render/pixel_image.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// Each line is a frame number and an action. The start click at 100 and the stop click at 760
// bracket the shots at 280, 520 and 700; the last shot comes two frames after the stop, and Play
// asks for 780 frames so that all of it is reached.
constexpr const char* kScript =
    "60 screenshot {dir}/before.png\n"
    "100 click StartCutsceneButton\n"
    "280 screenshot {dir}/wide.png\n"
    "520 screenshot {dir}/typing.png\n"
    "700 screenshot {dir}/close.png\n"
    "760 click StopCutsceneButton\n"
    "762 screenshot {dir}/after.png\n";

class CutsceneE2E : public ::testing::Test {
protected:
    OverlayContent content{{GameWorld::ShippedContent(), FixturePath("cutscene")}};
    EmbersProcess game;

    // Runs the script with every {dir} replaced by the folder given, so that two runs can keep
    // their screenshots apart.
    EmbersRun Play(const TempDir& shots) {
        std::string script = kScript;
        // Each search starts again from the front and ends when no placeholder is left; 5 is the
        // length of {dir}. The folder's path must not contain {dir} itself, or the loop would
        // never end.
        for (size_t at = script.find("{dir}"); at != std::string::npos; at = script.find("{dir}"))
            script.replace(at, 5, shots.Path().string());
        return game.Run(script, 780, {"--content", content.Path().string(), "--start-level", "Level4"});
    }
    static engine::PixelImage Shot(const TempDir& shots, const std::string& name) {
        // A screenshot that can't be loaded becomes an empty image, which Differing reports as
        // wholly different.
        auto image = engine::LoadPng(shots.Path() / (name + ".png"));
        return image ? *image : engine::PixelImage{};
    }
    // Pixels of the speaker's text colour (a pure green that nothing else in the level has).
    static int TextPixels(const engine::PixelImage& image) {
        int count = 0;
        for (uint32_t p : image.pixels) {
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The condition adds 1 or 0. A pixel of 0x00FF00 counts, as 0 is below 255 / 2 = 127;
            // red 100 with green 200 does not, as 100 is not below 100.
            count += g > 150 && r < g / 2 && b < g / 2;
        }
        return count;
    }
    // The share of pixels that differ clearly: the character's light dims a little as its fire drains,
    // which shifts every lit pixel by a few steps.
    static double Differing(const engine::PixelImage& a, const engine::PixelImage& b) {
        if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
        // Compares the three colour channels in turn and leaves the top byte out. A step of 4 in a
        // channel still passes as equal, so 80 against 84 is the same and 80 against 85 differs.
        auto apart = [](uint32_t p, uint32_t q) {
            for (int shift : {0, 8, 16}) {
                int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > 4 || d < -4) return true;
            }
            return false;
        };
        size_t differ = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            differ += apart(a.pixels[i], b.pixels[i]);
        return static_cast<double>(differ) / static_cast<double>(a.pixels.size());
    }
};

TEST_F(CutsceneE2E, TheCutsceneBindsWaitsPlaysItsShotsTypesAndGivesTheFollowCameraBack) {
    TempDir shots;
    EmbersRun run = Play(shots);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[error]"), 0);

    // The load and the start click are the two marks that the binding lines must fall between, so
    // the test stops if either is absent or they are out of order.
    int loaded = run.Find("Level4场景加载完毕！");
    int click = run.Find("ui: click StartCutsceneButton");
    ASSERT_GT(loaded, 0);
    ASSERT_GT(click, loaded);
    for (const char* line :
         {"track绑定对象Main Camera (camera track)", "对应track名称:Main Camera",
          "track需要的value类型Engine.Render.CameraBlender", "Main Camera (Engine.Render.CameraBlender)",
          "track绑定对象Cast/Guide (animation track)", "track需要的value类型Engine.Animation.Animator",
          "track绑定对象Typing (field track)", "track需要的value类型Embers.DialogFunction"}) {
        int at = run.Find(line, loaded);
        EXPECT_GT(at, loaded) << line;
        EXPECT_LT(at, click) << line << ": bound when the level starts";
    }
    EXPECT_EQ(run.lines[run.Find("track需要的value类型Engine.Animation.Animator") + 1], "[info] Guide")
        << "the last part of the stream name";

    // The line must follow the click directly, not just come later.
    EXPECT_EQ(run.Find("开启过场动画"), click + 1);
    EXPECT_GT(run.Find("timeline: Timelines/Guide plays on Cutscene"), click)
        << "nothing plays before the click";
    int stop = run.Find("ui: click StopCutsceneButton");
    EXPECT_EQ(run.Find("关闭过场动画"), stop + 1);
    EXPECT_GT(run.Find("timeline: Timelines/Guide stops on Cutscene", stop), stop);

    engine::PixelImage before = Shot(shots, "before"), wide = Shot(shots, "wide"),
                       typing = Shot(shots, "typing"), close = Shot(shots, "close"),
                       after = Shot(shots, "after");
    ASSERT_EQ(before.width, 1280);
    EXPECT_EQ(TextPixels(before), 0) << "no speaker, no bubble before the cut-scene";
    EXPECT_GT(TextPixels(wide), 0) << "the speaker appeared and its bubble types";
    EXPECT_GT(TextPixels(close), TextPixels(typing)) << "still typing between the two";
    EXPECT_GT(Differing(wide, close), 0.25) << "the two shots show different views";
    EXPECT_GT(Differing(before, close), 0.25);
    EXPECT_LT(Differing(before, after), 0.02) << "the follow camera's view again";
    EXPECT_EQ(TextPixels(after), 0) << "the bubble closed with its timeline";

    // The second run writes to its own folder; the PNG files are compared byte for byte, without
    // the tolerance that Differing allows.
    TempDir again;
    EXPECT_EQ(Play(again).exitCode, 0);
    for (const char* name : {"wide", "close"})
        EXPECT_EQ(shots.Read(std::string(name) + ".png"), again.Read(std::string(name) + ".png"))
            << name << " repeats exactly";
}

TEST_F(CutsceneE2E, TheLevelCheckFindsNothingWrongWithTheFixture) {
    EmbersRun run = game.RunArgs({"--check-scene", "Level4", "--content", content.Path().string()});
    // Calling back() on an empty list is undefined, so the message checks for output first.
    EXPECT_EQ(run.exitCode, 0) << (run.lines.empty() ? "" : run.lines.back());
}

}  // namespace
}  // namespace embers::test
