/*
 * Lays out text, draws it in white into one texture per text and style, and caches the result.
 * Render and Reveal go through Impl::Find, which on a miss opens the font, breaks and measures the
 * lines, draws them and stores the entry. Reveal then works out which parts of that finished
 * texture to show, so a growing text needs no new texture. Measure does the layout alone. EndFrame
 * advances the clock that ages entries and destroys the textures of those left unused.
 */
#include "engine/render/text_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/resources/resources.hpp"

namespace engine {
namespace {
// Texts are drawn into one picture each; these bound what a text from level data may cost.
constexpr int kMaxPixelSize = 1024;
constexpr int kMaxSheetSide = 8192;
}  // namespace

struct TextRenderer::Impl {
    struct Key {
        std::string font;
        int size;
        int align;
        int wrap;
        int spacing;  // line spacing in hundredths
        std::string text;
    };
    // The same as a key, without owning its strings, so that a text drawn before is found without
    // copying it.
    struct KeyView {
        std::string_view font;
        int size;
        int align;
        int wrap;
        int spacing;
        std::string_view text;
    };
    // Lets the map be searched with a KeyView. Both Tie functions must list the same fields in the
    // same order, or a search would follow another order than the one the map is sorted by.
    struct Less {
        using is_transparent = void;
        static auto Tie(const Key& k) {
            return std::make_tuple(std::string_view(k.font), k.size, k.align, k.wrap, k.spacing,
                                   std::string_view(k.text));
        }
        static auto Tie(const KeyView& k) {
            return std::make_tuple(k.font, k.size, k.align, k.wrap, k.spacing, k.text);
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Tie(a) < Tie(b);
        }
    };
    // One laid-out line: its bytes in the text and where it sits in the texture.
    struct Line {
        // Spaces dropped at a wrap and the newline itself belong to no line, so one line's end can
        // lie before the next one's begin.
        size_t begin = 0;
        size_t end = 0;
        int x = 0;
    };
    struct Entry {
        RenderedText rendered;
        // Borrowed from the fonts map. It is null when the font could not be had; the entry is
        // still cached without a texture, so the text is not laid out again on each draw.
        TTF_Font* font = nullptr;
        std::vector<Line> lines;
        int lineStep = 0;
        int fontHeight = 0;
        // The value of the frame counter when the text was last asked for.
        long lastUsed = 0;
        // The last partial line measured for Reveal.
        size_t revealBytes = std::string_view::npos;
        int revealWidth = 0;
    };

    SDL_Renderer* renderer;
    // One font per path and size, open until the renderer is destroyed. A failed open is stored as
    // null, so the file is not tried again.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    // Keyed by path alone, so a font that fails at several sizes is logged once.
    std::set<std::string> missingFonts;
    std::set<int> refusedSizes;
    std::map<Key, Entry, Less> cache;
    // SDL_ttf needs a terminated string, which a view into a longer text is not. Reusing one
    // string saves an allocation for most of the many measurements line breaking makes.
    std::string scratch;  // a NUL-terminated piece of text to measure
    long frame = 0;

    TTF_Font* Font(const std::string& path, int size) {
        // FreeType draws each glyph whole: a font of tens of thousands of pixels takes gigabytes.
        if (size > kMaxPixelSize) {
            if (refusedSizes.insert(size).second)
                log::Error("render: a text of " + std::to_string(size) + " px is larger than the " +
                           std::to_string(kMaxPixelSize) + " px drawn; it is left out");
            return nullptr;
        }
        auto key = std::make_pair(path, size);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        auto file = resources::Locate(path, {".ttc", ".ttf", ".otf"});
        if (file) font = TTF_OpenFontIndex(file->string().c_str(), size, 0);
        // The path is inserted only after a failure, because the test for the font comes first.
        if (!font && missingFonts.insert(path).second) {
            log::Error("render: cannot open the font \"" + path + "\"" +
                       (file ? std::string(": ") + TTF_GetError() : std::string(": no such file")));
        }
        if (font) TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
        fonts[key] = font;
        return font;
    }

    int MeasureWidth(TTF_Font* font, std::string_view piece) {
        scratch.assign(piece);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, scratch.c_str(), &w, &h);
        return w;
    }

    struct Layout {
        std::vector<std::string_view> lines;
        std::vector<int> widths;
        int width = 0;
        int lineStep = 0;
        int height = 0;
        bool tooLarge = false;  // beyond kMaxSheetSide: not drawn
    };

    // Breaks the text into lines and works out the size of the texture. The width is that of the
    // widest line, not the wrap width. The last line counts with the full font height: three lines
    // with a step of 30 and a font height of 24 are 2 * 30 + 24 = 84 high.
    Layout Arrange(TTF_Font* font, std::string_view text, const TextStyle& style) {
        Layout layout;
        auto measure = [this, font](std::string_view piece) { return MeasureWidth(font, piece); };
        layout.lines = text_layout::BreakLines(text, style.wrapWidth, measure);
        // Bounded so that the steps of many lines add up without overflowing.
        layout.lineStep = static_cast<int>(
            std::clamp<long>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing), 1, kMaxSheetSide));
        for (std::string_view line : layout.lines) {
            int w = line.empty() ? 0 : measure(line);
            layout.widths.push_back(w);
            layout.width = std::max(layout.width, w);
        }
        // Counted in 64 bits, since the number of lines times the step could pass the range of int
        // before the limit is checked.
        int64_t lines = static_cast<int64_t>(layout.lines.size());
        int64_t height = lines == 0 ? 0 : (lines - 1) * layout.lineStep + TTF_FontHeight(font);
        if (height > kMaxSheetSide || layout.width > kMaxSheetSide) {
            // The refused layout has no lines and no size, so Draw returns null for it.
            Layout refused;
            refused.tooLarge = true;
            return refused;
        }
        layout.height = static_cast<int>(height);
        return layout;
    }

    // Aligns a line within the widest one; placing the block in a box is left to the caller. With
    // a width of 100, a line of 60 starts at 20 when centred and at 40 when right-aligned.
    static int LineX(const Layout& layout, size_t i, TextAlignH align) {
        if (align == TextAlignH::Center) return (layout.width - layout.widths[i]) / 2;
        if (align == TextAlignH::Right) return layout.width - layout.widths[i];
        return 0;
    }

    // Returns a new texture that the caller must destroy, or null for an empty layout or a
    // failure. A line that cannot be rendered is left blank and the others keep their places.
    SDL_Texture* Draw(TTF_Font* font, const Layout& layout, TextAlignH align) {
        if (layout.width <= 0 || layout.height <= 0) return nullptr;
        SDL_Surface* sheet =
            SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!sheet) return nullptr;
        // Transparent white, not transparent black: linear filtering mixes neighbouring pixels,
        // and black ones would darken the edges of the letters.
        SDL_FillRect(sheet, nullptr, 0x00FFFFFF);
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            if (layout.lines[i].empty()) continue;
            std::string line(layout.lines[i]);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surface) continue;
            SDL_Rect to{LineX(layout, i, align), static_cast<int>(i) * layout.lineStep, surface->w,
                        surface->h};
            // Copies the line's pixels with their alpha as they are, instead of blending them onto
            // the sheet.
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(surface, nullptr, sheet, &to);
            SDL_FreeSurface(surface);
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sheet);
        SDL_FreeSurface(sheet);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        return texture;
    }

    // Brings equal styles to equal keys: each wrap width of 0 or less becomes 0, and spacings of
    // 1.2 and 1.204 both become 120. The view borrows the text and the font name, so it must not
    // outlive them.
    static KeyView ViewOf(std::string_view text, const TextStyle& style) {
        return KeyView{style.font,
                       style.pixelSize,
                       static_cast<int>(style.align),
                       std::max(style.wrapWidth, 0),
                       static_cast<int>(std::lround(style.lineSpacing * 100)),
                       text};
    }

    // The cache entry of a text, laid out and drawn on first use.
    Entry& Find(std::string_view text, const TextStyle& style) {
        KeyView view = ViewOf(text, style);
        auto it = cache.find(view);
        if (it == cache.end()) {
            Entry entry;
            if (TTF_Font* font = Font(style.font, style.pixelSize)) {
                Layout layout = Arrange(font, text, style);
                if (layout.tooLarge)
                    log::Error("render: a text at " + std::to_string(style.pixelSize) +
                               " px is larger than the " + std::to_string(kMaxSheetSide) +
                               " px a side drawn; it is left out");
                entry.font = font;
                entry.rendered = {Draw(font, layout, style.align), layout.width, layout.height};
                entry.lineStep = layout.lineStep;
                entry.fontHeight = TTF_FontHeight(font);
                for (size_t i = 0; i < layout.lines.size(); ++i) {
                    // The lines are views into the text, so subtracting the pointers gives byte
                    // offsets: "ab\ncd" yields 0 to 2 and 3 to 5.
                    size_t begin = static_cast<size_t>(layout.lines[i].data() - text.data());
                    entry.lines.push_back(
                        {begin, begin + layout.lines[i].size(), LineX(layout, i, style.align)});
                }
            }
            // The strings are copied here, on a miss, and not for texts already cached.
            Key key{std::string(view.font), view.size,        view.align, view.wrap,
                    view.spacing,           std::string(text)};
            it = cache.emplace(std::move(key), std::move(entry)).first;
        }
        it->second.lastUsed = frame;
        return it->second;
    }
};

// The SDL renderer is borrowed. SDL_ttf is started unless something else has done so already.
TextRenderer::TextRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    if (!TTF_WasInit() && TTF_Init() != 0)
        log::Error(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
}

// Has to run while the SDL renderer still exists and before SDL_ttf is shut down, because it
// releases textures and fonts that belong to them.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : impl_->cache) {
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
    }
    for (auto& [key, font] : impl_->fonts) {
        if (font) TTF_CloseFont(font);
    }
}

// The texture still belongs to the cache: callers must not destroy it or hold on to it past the
// EndFrame that drops the entry.
RenderedText TextRenderer::Render(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return {};
    return impl_->Find(text, style).rendered;
}

// Splits the visible part into a block of finished lines and a strip of the line in progress. For
// "abc\ndef" with 5 bytes visible, the first line (ending at 3) is finished, and the strip covers
// the "d" of the second, which begins at 4.
RevealedText TextRenderer::Reveal(std::string_view text, const TextStyle& style, size_t visibleBytes) {
    RevealedText shown;
    if (text.empty() || style.pixelSize <= 0 || visibleBytes == 0) return shown;
    Impl::Entry& entry = impl_->Find(text, style);
    shown.whole = entry.rendered;
    if (!entry.rendered.texture) return shown;
    if (visibleBytes >= text.size()) {
        shown.block = {0, 0, entry.rendered.width, entry.rendered.height};
        return shown;
    }
    // Whole characters only: a count that ends inside one ends before it.
    while (visibleBytes > 0 && (static_cast<unsigned char>(text[visibleBytes]) & 0xC0) == 0x80)
        --visibleBytes;
    size_t full = 0;
    while (full < entry.lines.size() && entry.lines[full].end <= visibleBytes)
        ++full;
    // When all lines are finished the full height is used, because the last line may be taller
    // than the step: two lines with a step of 20 and a font height of 24 need 44, not 40.
    int blockHeight =
        full == entry.lines.size() ? entry.rendered.height : static_cast<int>(full) * entry.lineStep;
    shown.block = {0, 0, entry.rendered.width, blockHeight};
    // No strip is needed while the count stands in the newline or the dropped spaces before the
    // next line.
    if (full < entry.lines.size() && visibleBytes > entry.lines[full].begin) {
        const Impl::Line& line = entry.lines[full];
        // Drawing the same count again in later frames reuses the width. The count alone is enough
        // as a key, since an entry's text and lines do not change.
        if (entry.revealBytes != visibleBytes) {
            entry.revealWidth =
                impl_->MeasureWidth(entry.font, text.substr(line.begin, visibleBytes - line.begin));
            entry.revealBytes = visibleBytes;
        }
        shown.partial = {
            line.x, static_cast<int>(full) * entry.lineStep, entry.revealWidth,
            std::min(entry.fontHeight, entry.rendered.height - static_cast<int>(full) * entry.lineStep)};
    }
    return shown;
}

// Nothing but the font is cached, so each call lays the text out again. An unavailable font or a
// text beyond the size limit gives a zero size.
RenderedText TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return {};
    TTF_Font* font = impl_->Font(style.font, style.pixelSize);
    if (!font) return {};
    Impl::Layout layout = impl_->Arrange(font, text, style);
    return {nullptr, layout.width, layout.height};
}

bool TextRenderer::HasGlyphs(std::string_view text, const std::string& font) {
    // Which glyphs a font has does not depend on the size, so one fixed size serves all questions.
    // An empty text passes as long as the font opens.
    TTF_Font* f = impl_->Font(font, 16);
    if (!f) return false;
    for (uint32_t c : text_layout::DecodeCodePoints(text)) {
        if (c == '\n' || c == ' ') continue;
        if (!TTF_GlyphIsProvided32(f, c)) return false;
    }
    return true;
}

// Meant to be called once per frame. With keepFrames at 2, a text last used in frame 10 survives
// until the counter reaches 13. Fonts stay open.
void TextRenderer::EndFrame(int keepFrames) {
    ++impl_->frame;
    for (auto it = impl_->cache.begin(); it != impl_->cache.end();) {
        if (impl_->frame - it->second.lastUsed > keepFrames) {
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = impl_->cache.erase(it);
        } else {
            ++it;
        }
    }
}

// Includes entries without a texture, such as texts whose font could not be opened.
size_t TextRenderer::CachedCount() const {
    return impl_->cache.size();
}

}  // namespace engine
