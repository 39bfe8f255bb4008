#pragma once
// Text drawn with SDL_ttf: fonts opened once per (file, size), and each distinct text laid out and
// rendered once into a white texture that draws tint to any colour. Textures not drawn for a while are
// dropped. A typewriter shows a growing prefix of one text: it draws parts of the whole text's texture
// (Reveal), so the cache holds one entry per text, not one per prefix, and the prefix sits where it
// will stay once the text is complete.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class TextAlignH { Left, Center, Right };

struct TextStyle {
    // A font resource path; .ttc, .ttf and .otf files are found.
    std::string font = "Fonts/wqy-microhei";
    int pixelSize = 24;
    TextAlignH align = TextAlignH::Left;
    // Wraps lines longer than this many pixels; 0 never wraps (new lines still break).
    int wrapWidth = 0;
    float lineSpacing = 1.0f;
};

struct RenderedText {
    SDL_Texture* texture = nullptr;  // white glyphs; nullptr for empty text or when the font is missing
    int width = 0;
    int height = 0;
};

// A rectangle of a text's texture, in its pixels.
struct TextPart {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// What shows of a text whose first bytes only are visible: the lines wholly shown, as one block from
// the top of the texture, and the shown part of the next line.
struct RevealedText {
    RenderedText whole;
    TextPart block;
    TextPart partial;
};

class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The laid-out text; the texture stays valid until the next EndFrame that drops it. A text drawn
    // before is found without allocating.
    RenderedText Render(std::string_view text, const TextStyle& style);
    // The parts of the text's texture that show its first `visibleBytes` bytes (whole characters; a
    // count inside one is taken as ending before it). Allocates nothing while the count stays the same.
    RevealedText Reveal(std::string_view text, const TextStyle& style, size_t visibleBytes);
    // Size the text would take, without keeping a texture.
    RenderedText Measure(std::string_view text, const TextStyle& style);
    // Whether the font has a glyph for every character of the text (false when the font is missing).
    bool HasGlyphs(std::string_view text, const std::string& font);
    // Drops textures not used during the last `keepFrames` frames.
    void EndFrame(int keepFrames = 300);
    size_t CachedCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
