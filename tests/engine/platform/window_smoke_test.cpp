// The real window under a virtual X display: the game binary opens it, a mouse click and a touch
// (real SDL events through the window's queue) press a button, and a capture of what the window shows
// is a picture, not a blank.

#include <cstdlib>
#include <fstream>

#include "engine/render/pixel_image.hpp"
#include "tests/engine/render/render_fixture.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

const char* kButtonScene = R"({"kind": "scene", "objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "backgroundColor": "#ff203048"}]},
  {"name": "Global Light", "components": [{"type": "GlobalLight2D", "intensity": 0.6}]},
  {"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/crate"},
                                   {"type": "Light2D", "radius": 3}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "StartButton", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [240, 80]},
        {"type": "Image", "color": "#ffd08030"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "开始游戏", "fontSize": 36, "alignment": "MiddleCenter", "color": "#ff201008"}]}]}]}
]})";

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

TEST(WindowSmoke, AClickAndATouchPressAButtonInARealWindow) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir content, data;
    content.Write("Scenes/Buttons.json", kButtonScene);
    WritePng(content.Path(), "Sprites/crate", 32, 32,
             [](int x, int y) { return (x / 4 + y / 4) % 2 ? 0xFFB07030u : 0xFF704018u; });
    LinkFonts(content.Path());
    // The window is 1280x720 points, so the button (240x80 at 200 below the centre) is at 520..760 x
    // 520..600. Made 960x720, the frame is scaled by 0.75 with bars of 90 above and below: the button is at
    // 390..570 x 480..540.
    std::string script =
        "20 window-click 640 560\n"
        "40 window-touch 640 560\n"
        "50 window-size 960 720\n"
        "70 window-click 480 510\n"
        "90 windowshot " +
        (data.Path() / "window.png").string() +
        "\n"
        "92 quit\n";
    std::filesystem::path scriptFile = data.Write("script.txt", script);
    std::filesystem::path log = data.Path() / "log.txt";
    // The desktop libraries a window pulls in (D-Bus, X11, GL drivers) keep allocations until the process
    // ends; leaks of the engine itself are checked by the headless runs of the sanitizer build.
    std::string command =
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s '-screen 0 1280x720x24' " +
        EmbersProcess::Binary().string() + " --content " + content.Path().string() +
        " --scene Buttons --data-dir " + data.Path().string() + " --script " + scriptFile.string() +
        " --frames 300 --log " + log.string() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << text;
    EXPECT_EQ(text.find("running without a window"), std::string::npos) << text;
    int clicks = 0;
    for (size_t at = text.find("ui: click StartButton"); at != std::string::npos;
         at = text.find("ui: click StartButton", at + 1)) {
        ++clicks;
    }
    EXPECT_EQ(clicks, 3) << "mouse, touch, and mouse in the resized window:\n" << text;

    auto shot = engine::LoadPng(data.Path() / "window.png");
    ASSERT_TRUE(shot.has_value()) << text;
    ASSERT_EQ(shot->width, 960);
    ASSERT_EQ(shot->height, 720);
    EXPECT_GT(shot->DistinctColours(), 10u);
    EXPECT_EQ(shot->At(480, 40), kBlack);                                       // the bar above the picture
    EXPECT_EQ(shot->At(480, 690), kBlack);                                      // and below it
    EXPECT_NE(shot->At(100, 300), kBlack);                                      // the camera's background
    EXPECT_GT(Red(shot->At(400, 500)), 150) << std::hex << shot->At(400, 500);  // the orange button
}

TEST(WindowSmoke, FullScreenFromASmallWindowAndBackLetterboxesTheWholeFrame) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir data;
    const std::string shots = data.Path().string();
    // The shipped game in Level1, its window made 960x540, then F11 and F11 again. The X server has no
    // window manager: full screen must not depend on one.
    std::string script =
        "20 window-size 960 540\n"
        "150 key F11\n"
        "200 windowshot " +
        shots +
        "/full.png\n"
        "210 key F11\n"
        "260 windowshot " +
        shots +
        "/back.png\n"
        "262 quit\n";
    std::filesystem::path scriptFile = data.Write("script.txt", script);
    std::filesystem::path log = data.Path() / "log.txt";
    std::string command =
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s '-screen 0 1600x1000x24' " +
        EmbersProcess::Binary().string() + " --content " + EMBERS_TEST_CONTENT +
        " --start-level Level1 --data-dir " + shots + " --script " + scriptFile.string() +
        " --frames 2000 --log " + log.string() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << text;
    ASSERT_NE(text.find("Level1场景加载完毕！"), std::string::npos) << text;

    struct Case {
        const char* shot;
        int width, height;
        float scale;  // window pixels per frame pixel
        int barHeight;
    };
    // 1600x1000 is wider than 16:9 is tall: the frame is scaled by 1.25 with bars of 50 above and below.
    const Case cases[] = {{"full.png", 1600, 1000, 1.25f, 50}, {"back.png", 960, 540, 0.75f, 0}};
    for (const Case& c : cases) {
        auto shot = engine::LoadPng(data.Path() / c.shot);
        ASSERT_TRUE(shot.has_value()) << c.shot << "\n" << text;
        ASSERT_EQ(shot->width, c.width) << c.shot;
        ASSERT_EQ(shot->height, c.height) << c.shot;
        auto at = [&](float x, float y) {
            return shot->At(static_cast<int>(x * c.scale), c.barHeight + static_cast<int>(y * c.scale));
        };
        if (c.barHeight > 0) {
            EXPECT_EQ(shot->At(c.width / 2, c.barHeight / 2), kBlack) << c.shot << ": the bar above";
            EXPECT_EQ(shot->At(c.width / 2, c.height - c.barHeight / 2), kBlack)
                << c.shot << ": the bar below";
        }
        // The HUD's health bar at the frame's top left (its fill, full at the start), and the exit button
        // at its top right: the whole frame is there, not a corner of it.
        EXPECT_GT(Red(at(320, 58)), 150) << c.shot << std::hex << " " << at(320, 58);
        EXPECT_NE(at(1222, 76), at(1222, 200)) << c.shot << ": the exit button's arrow";
    }
}

}  // namespace
}  // namespace embers::test
