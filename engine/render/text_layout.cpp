#include "engine/render/text_layout.hpp"

namespace engine::text_layout {
namespace {

uint32_t DecodeAt(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(text[i])); };
    uint32_t c = byte(at);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow and how many of its own bits count. E4 BD A0 has
    // two more bytes, so the mask is 0x0F and the value grows 0x4, 0x13D, 0x4F60.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t value = c & (0x3F >> extra);
    for (int i = 1; i <= extra && at + i < text.size(); ++i)
        value = (value << 6) | (byte(at + i) & 0x3F);
    return value;
}

bool IsWide(uint32_t c) {
    // There is no upper limit, so emoji such as U+1F600 also count as wide and allow a break on
    // either side.
    return c >= 0x2E80;
}
bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}
bool IsClosingPunctuation(uint32_t c) {
    switch (c) {
        case 0xFF0C:
        case 0x3002:
        case 0xFF01:
        case 0xFF1F:
        case 0x3001:
        case 0xFF1B:
        case 0xFF1A:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x3011:
        case 0x2026:
        case 0x201D:
        case 0x2019:
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
            return true;
        default:
            return false;
    }
}

// A last line holding one wide character and its punctuation ("焰。") reads as a mistake: when the rest
// of the paragraph after [begin, end) is that, the line gives it one more character, as long as the line
// keeps two and the next does not start with closing punctuation. Returns the line's end.
size_t AvoidLoneLastCharacter(std::string_view text, const std::vector<size_t>& starts, size_t begin,
                              size_t end, int maxWidth, const MeasureFn& measure) {
    const size_t count = starts.size() - 1;
    if (end >= count || measure(text.substr(starts[end])) > maxWidth) return end;  // more lines follow
    auto at = [&](size_t i) { return DecodeAt(text, starts[i]); };
    size_t characters = 0;
    for (size_t i = end; i < count; ++i) {
        uint32_t c = at(i);
        if (!IsSpace(c) && !IsClosingPunctuation(c)) {
            if (!IsWide(c)) return end;  // a Latin word may stand alone
            ++characters;
        }
    }
    if (characters != 1) return end;
    size_t pulled = end - 1;
    if (pulled < begin + 2 || !IsWide(at(pulled)) || IsClosingPunctuation(at(pulled))) return end;
    return pulled;
}

// Breaks one paragraph (no new lines) into lines.
void BreakParagraph(std::string_view text, int maxWidth, const MeasureFn& measure,
                    std::vector<std::string_view>& out) {
    std::vector<size_t> starts = CodePointStarts(text);
    size_t count = starts.size() - 1;
    size_t begin = 0;  // index of the first code point of the current line
    while (begin < count) {
        std::string_view rest = text.substr(starts[begin]);
        if (maxWidth <= 0 || measure(rest) <= maxWidth) {
            out.emplace_back(rest);
            return;
        }
        // The longest prefix that fits, at least one code point so that wrapping always advances.
        size_t fit = begin + 1;
        while (fit < count &&
               measure(text.substr(starts[begin], starts[fit + 1] - starts[begin])) <= maxWidth)
            ++fit;
        size_t end = fit;  // the line is [begin, end)
        auto at = [&](size_t i) { return DecodeAt(text, starts[i]); };
        bool midWord = !IsWide(at(end - 1)) && !IsWide(at(end)) && !IsSpace(at(end - 1)) && !IsSpace(at(end));
        if (midWord) {
            size_t space = end;
            while (space > begin && !IsSpace(at(space - 1)))
                --space;
            if (space > begin) end = space;
        }
        while (end - begin > 1 && end < count && IsClosingPunctuation(at(end)))
            --end;
        end = AvoidLoneLastCharacter(text, starts, begin, end, maxWidth, measure);
        size_t lineEnd = end;
        while (lineEnd > begin && IsSpace(at(lineEnd - 1)))
            --lineEnd;
        out.emplace_back(text.substr(starts[begin], starts[lineEnd] - starts[begin]));
        begin = end;
        while (begin < count && IsSpace(at(begin)))
            ++begin;
    }
}

}  // namespace

std::vector<size_t> CodePointStarts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so "é" (C3 A9) gives the offsets 0 and,
        // as the end, 2.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

std::vector<uint32_t> DecodeCodePoints(std::string_view text) {
    std::vector<size_t> starts = CodePointStarts(text);
    std::vector<uint32_t> points;
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        points.push_back(DecodeAt(text, starts[i]));
    return points;
}

std::vector<std::string_view> BreakLines(std::string_view text, int maxWidth, const MeasureFn& measure) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t newline = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? text.npos : newline - start);
        if (paragraph.empty()) {
            lines.emplace_back(paragraph);
        } else {
            BreakParagraph(paragraph, maxWidth, measure, lines);
        }
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

}  // namespace engine::text_layout
