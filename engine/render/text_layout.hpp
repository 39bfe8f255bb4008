#pragma once
// Line breaking for drawn text: explicit new lines, then greedy wrapping at a width. Latin words break
// at spaces; Chinese and other wide scripts may break between any two characters, except that closing
// punctuation (，。！？ and the like) never starts a line, and a paragraph does not end on a line of
// one character ("焰。") when the line before can give it another.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text_layout {

// Width in pixels of a piece of text, as the font measures it.
using MeasureFn = std::function<int(std::string_view text)>;

// `maxWidth` <= 0 wraps only at new lines. Spaces at a wrap point are dropped. The lines are views into
// `text`, so where each begins in it is known.
std::vector<std::string_view> BreakLines(std::string_view text, int maxWidth, const MeasureFn& measure);

// The UTF-8 code points of a text, as byte offsets of their starts (plus the end).
std::vector<size_t> CodePointStarts(std::string_view text);
std::vector<uint32_t> DecodeCodePoints(std::string_view text);

}  // namespace engine::text_layout
