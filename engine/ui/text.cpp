/*
 * Measures and draws a string with a style worked out from the component's fields. PreferredSize
 * and DrawGraphic both go through StyleFor, which overwrites one shared style, so a returned
 * reference describes only the latest call. The visible length limits drawing but not measuring.
 */
#include "engine/ui/text.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/render/render_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_field_codecs.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

const TextStyle& Text::StyleFor(float scale, float widthPixels) const {
    TextStyle& style = style_;
    style.font = font;
    // Canvas units become whole pixels, at least 1: size 24 at scale 1.5 gives 36.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // TextAnchor runs through the columns row by row, so the remainder is the column and the
    // quotient, used in DrawGraphic, is the row: MiddleRight is 5, column 2 of row 1.
    int column = static_cast<int>(alignment) % 3;
    style.align = column == 0 ? TextAlignH::Left : column == 1 ? TextAlignH::Center : TextAlignH::Right;
    // 0 stands for no wrapping, so a very narrow rectangle must still give at least 1.
    style.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(widthPixels))) : 0;
    style.lineSpacing = lineSpacing;
    return style;
}

Vec2 Text::PreferredSize() const {
    Canvas* canvas = CanvasOf(Owner());
    float scale = canvas ? canvas->Scale() : 1.0f;
    RenderDevice* device = Owner().GetWorld().Service<Renderer>().Device();
    if (!device) return {};
    RenderedText size = device->Text().Measure(text, StyleFor(scale, RectOf(Owner()).width * scale));
    // Measured in pixels at the scale used for drawing, then brought back to canvas units.
    return {size.width / scale, size.height / scale};
}

std::string_view Text::VisibleText() const {
    size_t bytes = std::min(visibleBytes_, text.size());
    // UTF-8 continuation bytes have the form 10xxxxxx, so this steps back to the start of a
    // character: with three-byte characters a limit of 4 becomes 3.
    while (bytes > 0 && bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return std::string_view(text).substr(0, bytes);
}

void Text::DrawGraphic(ScreenPainter& painter, const PixelRect& rect, float alpha, float scale) {
    if (text.empty() || visibleBytes_ == 0) return;
    int row = static_cast<int>(alignment) / 3;
    TextAlignV valign = row == 0 ? TextAlignV::Top : row == 1 ? TextAlignV::Middle : TextAlignV::Bottom;
    painter.DrawText(text, StyleFor(scale, rect.w), rect, valign, DrawColor(alpha), visibleBytes_);
}

void Text::Reflect(TypeBuilder<Text>& t) {
    ReflectGraphic(t);
    t.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

namespace {
// Must keep the order of TextAnchor, whose values index it.
constexpr std::array<std::string_view, 9> kTextAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

bool FieldCodec<TextAnchor>::Read(const nlohmann::json& j, TextAnchor& out, const FieldContext& ctx) {
    return detail::ReadNamedEnum(j, out, kTextAnchorNames, ctx);
}
nlohmann::json FieldCodec<TextAnchor>::Write(TextAnchor v) {
    return std::string(kTextAnchorNames[static_cast<size_t>(v)]);
}
EditorType FieldCodec<TextAnchor>::Editor() {
    return {"string"};
}
}  // namespace engine
