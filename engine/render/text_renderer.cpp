#include "engine/render/text_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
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
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        RenderedText rendered;
        long lastUsed = 0;
    };

    SDL_Renderer* renderer;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> missingFonts;
    std::set<int> refusedSizes;
    std::map<Key, Entry> cache;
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
        if (!font && missingFonts.insert(path).second) {
            log::Error("render: cannot open the font \"" + path + "\"" +
                       (file ? std::string(": ") + TTF_GetError() : std::string(": no such file")));
        }
        if (font) TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
        fonts[key] = font;
        return font;
    }

    struct Layout {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int width = 0;
        int lineStep = 0;
        int height = 0;
        bool tooLarge = false;  // beyond kMaxSheetSide: not drawn
    };

    Layout Arrange(TTF_Font* font, std::string_view text, const TextStyle& style) {
        Layout layout;
        auto measure = [font](std::string_view piece) {
            int w = 0, h = 0;
            std::string s(piece);
            TTF_SizeUTF8(font, s.c_str(), &w, &h);
            return w;
        };
        layout.lines = text_layout::BreakLines(text, style.wrapWidth, measure);
        // Bounded so that the steps of many lines add up without overflowing.
        layout.lineStep = static_cast<int>(
            std::clamp<long>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing), 1, kMaxSheetSide));
        for (const auto& line : layout.lines) {
            int w = line.empty() ? 0 : measure(line);
            layout.widths.push_back(w);
            layout.width = std::max(layout.width, w);
        }
        int64_t lines = static_cast<int64_t>(layout.lines.size());
        int64_t height = lines == 0 ? 0 : (lines - 1) * layout.lineStep + TTF_FontHeight(font);
        if (height > kMaxSheetSide || layout.width > kMaxSheetSide) {
            Layout refused;
            refused.tooLarge = true;
            return refused;
        }
        layout.height = static_cast<int>(height);
        return layout;
    }

    SDL_Texture* Draw(TTF_Font* font, const Layout& layout, TextAlignH align) {
        if (layout.width <= 0 || layout.height <= 0) return nullptr;
        SDL_Surface* sheet =
            SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!sheet) return nullptr;
        SDL_FillRect(sheet, nullptr, 0x00FFFFFF);
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            if (layout.lines[i].empty()) continue;
            SDL_Surface* line =
                TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
            if (!line) continue;
            int x = 0;
            if (align == TextAlignH::Center) x = (layout.width - layout.widths[i]) / 2;
            if (align == TextAlignH::Right) x = layout.width - layout.widths[i];
            SDL_Rect to{x, static_cast<int>(i) * layout.lineStep, line->w, line->h};
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(line, nullptr, sheet, &to);
            SDL_FreeSurface(line);
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sheet);
        SDL_FreeSurface(sheet);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        return texture;
    }

    static Key MakeKey(std::string_view text, const TextStyle& style) {
        return Key{style.font,
                   style.pixelSize,
                   static_cast<int>(style.align),
                   std::max(style.wrapWidth, 0),
                   static_cast<int>(std::lround(style.lineSpacing * 100)),
                   std::string(text)};
    }
};

TextRenderer::TextRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    if (!TTF_WasInit() && TTF_Init() != 0)
        log::Error(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : impl_->cache) {
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
    }
    for (auto& [key, font] : impl_->fonts) {
        if (font) TTF_CloseFont(font);
    }
}

RenderedText TextRenderer::Render(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return {};
    Impl::Key key = Impl::MakeKey(text, style);
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) {
        Impl::Entry entry;
        if (TTF_Font* font = impl_->Font(style.font, style.pixelSize)) {
            Impl::Layout layout = impl_->Arrange(font, text, style);
            if (layout.tooLarge)
                log::Error("render: a text at " + std::to_string(style.pixelSize) +
                           " px is larger than the " + std::to_string(kMaxSheetSide) +
                           " px a side drawn; it is left out");
            entry.rendered = {impl_->Draw(font, layout, style.align), layout.width, layout.height};
        }
        it = impl_->cache.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = impl_->frame;
    return it->second.rendered;
}

RenderedText TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return {};
    TTF_Font* font = impl_->Font(style.font, style.pixelSize);
    if (!font) return {};
    Impl::Layout layout = impl_->Arrange(font, text, style);
    return {nullptr, layout.width, layout.height};
}

bool TextRenderer::HasGlyphs(std::string_view text, const std::string& font) {
    TTF_Font* f = impl_->Font(font, 16);
    if (!f) return false;
    for (uint32_t c : text_layout::DecodeCodePoints(text)) {
        if (c == '\n' || c == ' ') continue;
        if (!TTF_GlyphIsProvided32(f, c)) return false;
    }
    return true;
}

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

size_t TextRenderer::CachedCount() const {
    return impl_->cache.size();
}

}  // namespace engine
