// Text: line breaking, the CJK font's coverage of the game's Chinese texts, drawing and the cache.

#include "engine/render/render_device.hpp"
#include "engine/render/screen_painter.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/text_renderer.hpp"
#include "tests/engine/render/render_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

using engine::text_layout::BreakLines;

// Every code point is 10 pixels wide.
int Measure(std::string_view text) {
    // CodePointStarts gives one entry more than there are code points, hence the - 1: "火照" is six
    // bytes but gives three entries, so it measures 20.
    return 10 * static_cast<int>(engine::text_layout::CodePointStarts(text).size() - 1);
}

// The width is in the pixels of Measure, so 30 holds three characters. A width of 0 turns wrapping
// off, though a newline in the text still ends a line.
struct BreakCase {
    const char* text;
    int width;
    std::vector<std::string> lines;
};

// A worked case: "恢复火焰。" at 30 would fill its first line with "恢复火" and leave "焰。". The full stop
// does not count as company for "焰", so "火" moves down too, giving "恢复" and "火焰。". In the same way
// "前方危险" splits two and two instead of three and one. The space at which a Latin line breaks
// belongs to neither line.
TEST(TextLayout, BreaksLatinAtSpacesChineseAnywhereNeverBeforeClosingPunctuationNorOnALoneCharacter) {
    const BreakCase cases[] = {
        {"hello world", 0, {"hello world"}},
        {"hello world", 200, {"hello world"}},
        {"hello world", 80, {"hello", "world"}},
        {"hello big world", 100, {"hello big", "world"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word longer than the line breaks where it must
        {"余烬之火照亮黑夜", 30, {"余烬之", "火照亮", "黑夜"}},
        {"提示：前方危险", 30, {"提示：", "前方", "危险"}},  // no lone character on the last line
        {"燃烧就能恢复火焰。", 40, {"燃烧就能", "恢复", "火焰。"}},
        {"恢复火焰。", 50, {"恢复火焰。"}},
        {"恢复火焰。", 30, {"恢复", "火焰。"}},
        {"火照，亮", 20, {"火", "照，", "亮"}},  // "，" moves down with the character before it; too narrow
                                                 // to give "亮" company
        {"one\n\ntwo", 0, {"one", "", "two"}},
        {"go 前进", 30, {"go", "前进"}},
    };
    for (const BreakCase& c : cases) {
        // BreakLines returns views, so the lines are copied into strings before they are compared
        // with the expected ones.
        std::vector<std::string_view> lines = BreakLines(c.text, c.width, Measure);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines)
            << c.text << " @ " << c.width;
    }
}

// The exact cache counts below need a cache that starts empty. GoogleTest makes a new fixture for
// each test, and Text() reaches the text renderer through that fixture's world.
class TextDrawing : public RenderFixture {
protected:
    void SetUp() override { LinkFonts(); }
    engine::TextRenderer& Text() { return world.Service<engine::Renderer>().Device()->Text(); }
};

TEST_F(TextDrawing, TheFontHasEveryCharacterOfTheGamesTexts) {
    // Only the characters listed here are checked, so a game text that brings in new ones has to
    // be added to stay covered.
    const char* texts[] = {"余烬 Embers",
                           "切换到场景：",
                           "异步加载场景",
                           "场景加载完毕！",
                           "面板不存在",
                           "存档内的场景：",
                           "还没有可用的存档",
                           "主面板初始化完成",
                           "按下了返回按钮",
                           "提示：",
                           "开始游戏 继续游戏 设置 制作人员 退出",
                           "音乐音量 音效音量 返回菜单 重新开始",
                           "里找不到名为的子对象",
                           "名为的画布不存在",
                           "的音频不存在",
                           "未找到名称为的声音资源"};
    for (const char* text : texts)
        EXPECT_TRUE(Text().HasGlyphs(text, "Fonts/wqy-microhei")) << text;
    // Shows that HasGlyphs can say no; if it answered yes to everything, the loop above would
    // prove nothing.
    EXPECT_FALSE(Text().HasGlyphs("\U0001F525", "Fonts/wqy-microhei"));  // an emoji it lacks
}

TEST_F(TextDrawing, ChineseTextDrawsInItsColourInsideItsBox) {
    // The overlay runs when Capture draws the frame, not here.
    world.Service<engine::Renderer>().AddOverlay(0, [](engine::ScreenPainter& painter) {
        engine::TextStyle style;
        style.pixelSize = 48;
        style.align = engine::TextAlignH::Center;
        painter.DrawText("余烬", style, {400, 300, 480, 120}, engine::TextAlignV::Middle, {1, 0.5f, 0, 1});
    });
    engine::PixelImage frame = Capture();
    int coloured = 0, outside = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            uint32_t p = frame.At(x, y);
            // Even the faintest edge pixel differs from black and is counted, so the zero expected
            // outside the box allows no stray pixel at all.
            if (p == kBlack) continue;
            bool inBox = x >= 400 && x < 880 && y >= 300 && y < 420;
            (inBox ? coloured : outside)++;
            // Anti-aliasing over black dims all channels alike, so green stays at half of red: a
            // red of 200 allows a green of up to 102, where the 2 is for rounding. White text
            // would have the two equal.
            if (inBox) {
                EXPECT_LE(Green(p), Red(p) / 2 + 2) << x << "," << y;  // orange, never white
            }
        }
    }
    // Without a minimum, a frame with no text in it would pass both other checks.
    EXPECT_GT(coloured, 500);
    EXPECT_EQ(outside, 0);
}

// The repeated Render must return the very same texture, while a new pixel size makes a second
// entry, hence the count of 2. Nothing is rendered during the five EndFrame calls, so both entries
// stay unused for longer than the 3 passed in and are dropped.
TEST_F(TextDrawing, RenderedTextsAreCachedPerStringAndSizeAndDroppedWhenUnused) {
    engine::TextStyle style;
    engine::RenderedText a = Text().Render("开始游戏", style);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(Text().Render("开始游戏", style).texture, a.texture);
    style.pixelSize = 32;
    engine::RenderedText bigger = Text().Render("开始游戏", style);
    EXPECT_NE(bigger.texture, a.texture);
    EXPECT_GT(bigger.width, a.width);
    EXPECT_EQ(Text().CachedCount(), 2u);
    for (int i = 0; i < 5; ++i)
        Text().EndFrame(3);
    EXPECT_EQ(Text().CachedCount(), 0u);
}

TEST_F(TextDrawing, ATypewritersPrefixesShareOneTextureAndShowWhereTheWholeTextStands) {
    const std::string text = "余烬之火照亮黑夜余烬之火";  // 12 characters of 3 bytes
    engine::TextStyle style;
    style.pixelSize = 32;
    // Wrapping at the measured width of the first six characters puts the other six on a second
    // line, so half of the whole height is one line's step.
    style.wrapWidth = Text().Measure("余烬之火照亮", style).width;  // two lines of six
    engine::RenderedText whole = Text().Render(text, style);
    ASSERT_NE(whole.texture, nullptr);
    const int lineStep = whole.height / 2;
    struct Case {
        size_t bytes;
        int blockHeight;  // the lines wholly shown
        int partialLine;  // the line shown in part, or -1
    };
    // The byte count is rounded down to whole characters: 4 shows one, like 3, and 35 shows
    // eleven. At 18 the first line is complete and moves from the partial line to the block, with
    // nothing of the second line begun; at 21 the second line has its first character. A count
    // past the 36 bytes of the text, such as 99, shows all of it.
    const Case cases[] = {
        {0, 0, -1},
        {3, 0, 0},
        {4, 0, 0} /* inside a character: only the one before */,
        {15, 0, 0},
        {18, lineStep, -1},
        {21, lineStep, 1},
        {35, lineStep, 1},
        {36, whole.height, -1},
        {99, whole.height, -1},
    };
    // Filled in by the case of 3 bytes and compared in the case of 4, so those two must stay in
    // this order.
    int firstCharacter = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        engine::RevealedText shown = Text().Reveal(text, style, c.bytes);
        // With nothing revealed there is nothing to draw, so no texture is demanded for 0 bytes.
        if (c.bytes > 0) {
            EXPECT_EQ(shown.whole.texture, whole.texture);
        }
        EXPECT_EQ(shown.block.h, c.blockHeight);
        EXPECT_EQ(shown.partial.Empty(), c.partialLine < 0);
        if (c.partialLine < 0) continue;
        EXPECT_EQ(shown.partial.y, c.partialLine * lineStep);
        EXPECT_GT(shown.partial.w, 0);
        // A partial line lacks at least one of its six characters, so it is narrower than the full
        // width.
        EXPECT_LT(shown.partial.w, whole.width);
        if (c.bytes == 3) firstCharacter = shown.partial.w;
        if (c.bytes == 4) {
            EXPECT_EQ(shown.partial.w, firstCharacter);
        }
    }
    // The count also shows that Measure leaves no entry behind, since the wrap width came from
    // measuring a different string.
    EXPECT_EQ(Text().CachedCount(), 1u) << "one entry for every prefix";

    // Drawn: the first line shows, the second does not yet.
    world.Service<engine::Renderer>().AddOverlay(0, [&](engine::ScreenPainter& painter) {
        // The last argument is the number of bytes to reveal: 18 are the six characters of the
        // first line. The text and style are captured by reference, so they must still exist
        // whenever a frame is captured.
        painter.DrawText(text, style, {100, 100, 600, 200}, engine::TextAlignV::Top, {1, 1, 1, 1}, 18);
    });
    engine::PixelImage frame = Capture();
    int firstLine = 0, secondLine = 0;
    // The box starts at y = 100 with the text at its top, so the first lineStep rows belong to
    // line one and the next to line two.
    for (int y = 100; y < 100 + 2 * lineStep; ++y) {
        for (int x = 100; x < 700; ++x)
            (y < 100 + lineStep ? firstLine : secondLine) += frame.At(x, y) != kBlack ? 1 : 0;
    }
    EXPECT_GT(firstLine, 200);
    EXPECT_EQ(secondLine, 0);
}

TEST_F(TextDrawing, WrappingAtAWidthMakesMoreLines) {
    engine::TextStyle style;
    engine::RenderedText one = Text().Measure("余烬之火照亮黑夜余烬之火照亮黑夜", style);
    // A third of the width needs at least three lines. With sixteen equally wide characters only
    // five fit on a line, because the third that is left of the next does not count, so there are
    // really four.
    style.wrapWidth = one.width / 3;
    engine::RenderedText wrapped = Text().Measure("余烬之火照亮黑夜余烬之火照亮黑夜", style);
    EXPECT_LE(wrapped.width, style.wrapWidth);
    EXPECT_GE(wrapped.height, 3 * one.height);
}

// A font size or line spacing from a template is a number in range but may still ask for gigabytes
// of glyphs; such a text is left out with one line, and a sane one next to it still draws.
TEST_F(TextDrawing, ATextTooLargeToDrawIsLeftOutWithOneLine) {
    LogCapture log;
    engine::TextStyle huge;
    huge.pixelSize = 30000;
    // Spacing only matters between lines, so this style is tried with a text that has a newline.
    // It runs into the limit on the texture's side, while the huge style runs into the limit on
    // the font size.
    engine::TextStyle spaced;
    spaced.lineSpacing = 1e6f;
    // Three rounds ask for the same texts again, as a running game would, so the counts of 1 below
    // show that a refusal is logged once and not every frame.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Text().Render("开始游戏", huge).texture, nullptr);
        EXPECT_EQ(Text().Render("开始\n游戏", spaced).texture, nullptr);
    }
    EXPECT_EQ(log.Count("render: a text of 30000 px is larger than the 1024 px drawn"), 1)
        << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count("is larger than the 8192 px a side drawn"), 1);
    EXPECT_NE(Text().Render("开始游戏", engine::TextStyle{}).texture, nullptr);
}

}  // namespace
}  // namespace embers::test
