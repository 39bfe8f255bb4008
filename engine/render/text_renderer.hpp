#pragma once
// Text drawn with SDL_ttf: fonts opened once per (file, size), and each distinct text laid out and
// rendered once into a white texture that draws tint to any colour. Textures not drawn for a while are
// dropped, so a typewriter's many intermediate strings do not pile up.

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

class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The laid-out text; the texture stays valid until the next EndFrame that drops it.
    RenderedText Render(std::string_view text, const TextStyle& style);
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
