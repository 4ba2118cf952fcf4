#include "story/runtime/looks/NameText.h"

#include <vector>

#include "common/Text.h"
#include "engine/ui/UiText.h"

namespace Quillon {

namespace {

struct Point {
    char32_t value;
    std::string_view bytes;
};

bool IsDropped(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200B || c == 0x200E || c == 0x200F || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool IsJoiner(char32_t c) { return c == 0x200C || c == 0x200D; }

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The blocks of combining marks common in names: enough to keep one character from carrying a
// tower of them.
bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

std::vector<Point> Decode(std::string_view text) {
    std::vector<Point> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto point = common::DecodeUtf8(text, at);
        if (!point.valid) { // that byte alone goes: what follows may be whole
            ++at;
            continue;
        }
        points.push_back({point.value, text.substr(at, point.length)});
        at += point.length;
    }
    return points;
}

} // namespace

std::string CleanName(std::string_view typed) {
    const std::vector<Point> in = Decode(typed);
    std::vector<Point> kept;
    std::size_t marks = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char32_t c = in[i].value;
        if (c == U'<' || c == U'{') {
            const char32_t closer = c == U'<' ? U'>' : U'}';
            std::size_t close = i + 1;
            while (close < in.size() && in[close].value != closer) ++close;
            if (close == in.size()) continue; // left open: later text could close it
            // The writer reads any brace pair as a tag; angle brackets only around a style tag.
            std::string body;
            for (std::size_t k = i + 1; k < close; ++k) body += in[k].bytes;
            if (c == U'{' || engine::UiText::IsTag(body)) {
                i = close;
                continue;
            }
        }
        if (IsDropped(c)) continue;
        if (IsCombining(c)) {
            if (kept.empty() || ++marks > MaxCombiningMarks) continue;
        } else {
            marks = 0;
        }
        kept.push_back(in[i]);
    }
    // Joiners only between two visible characters; spaces of any kind trimmed at the ends.
    std::vector<Point> out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (IsJoiner(kept[i].value)) {
            const bool inside = !out.empty() && !IsSpace(out.back().value) && !IsJoiner(out.back().value) &&
                                i + 1 < kept.size() && !IsSpace(kept[i + 1].value) && !IsJoiner(kept[i + 1].value);
            if (!inside) continue;
        }
        out.push_back(kept[i]);
    }
    std::size_t first = 0, last = out.size();
    while (first < last && IsSpace(out[first].value)) ++first;
    while (last > first && IsSpace(out[last - 1].value)) --last;
    if (last - first > NameLimit) last = first + NameLimit;
    while (last > first && (IsSpace(out[last - 1].value) || IsJoiner(out[last - 1].value))) --last;
    std::string name;
    for (std::size_t i = first; i < last; ++i) name += out[i].bytes;
    return name;
}

} // namespace Quillon
