#pragma once
// Text in the user interface, drawn with a CJK font so every Chinese character shows. It wraps at its
// rectangle's width (unless `wrap` is off) and is aligned inside the rectangle; text that does not fit
// overflows it.
//
//   {"type": "Text", "text": "开始游戏", "fontSize": 32, "color": "#fffff0d0", "alignment": "MiddleCenter"}

#include <string>

#include "engine/scene/reflection_fwd.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct FieldCodec<TextAnchor> {
    // By name ("UpperLeft", ...) or by number.
    static bool Read(const nlohmann::json& j, TextAnchor& out, const FieldContext& ctx);
    static nlohmann::json Write(TextAnchor v);
    static EditorType Editor();
};

class Text : public Graphic {
public:
    std::string text;
    std::string font = "Fonts/wqy-microhei";
    // Canvas units (frame pixels on a 1280x720 canvas).
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    // Shows only the first `bytes` bytes of the text, laid out where they stand in the whole text (a
    // typewriter); npos shows all of it. A count inside a character ends before that character.
    void SetVisibleLength(size_t bytes) { visibleBytes_ = bytes; }
    size_t VisibleLength() const { return visibleBytes_; }
    // What the text shows.
    std::string_view VisibleText() const;
    void SetFontSize(float size) { fontSize = size; }

    // The size the text takes in canvas units (wrapped at the current width when wrapping).
    Vec2 PreferredSize() const;
    // The style for a scale and width, written over the last one (its font name keeps its memory, so
    // that a text drawn every frame allocates nothing).
    const TextStyle& StyleFor(float scale, float widthPixels) const;

    void DrawGraphic(ScreenPainter& painter, const PixelRect& rect, float alpha, float scale) override;

    static void Reflect(TypeBuilder<Text>& t);

private:
    size_t visibleBytes_ = std::string::npos;
    mutable TextStyle style_;
};

}  // namespace engine
