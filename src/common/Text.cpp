/*
 * Parses, checks and cuts short texts byte by byte. UTF-8 checking rests on one decoder: IsUtf8
 * steps through the text by the length it reports, and the database key check runs IsUtf8 before
 * it looks at single bytes. Counting and cutting code points bypass the decoder and only tell
 * continuation bytes from the rest, so they give a result for malformed text too.
 */
#include "common/Text.h"

#include <algorithm>
#include <charconv>

namespace common {

std::optional<int> ParseInt(std::string_view text) {
    // from_chars takes a leading '-' but not '+'; a lone sign or a sign before '-' stays invalid.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus dropped, "+-5" would otherwise read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Stopping short of the end means trailing characters: "12a" yields 12 but stops at the 'a'. A
    // number too large for int sets ec instead.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "True" || text == "true") return true;
    if (text == "False" || text == "false") return false;
    return std::nullopt;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

Utf8Point DecodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0) return {}; // a byte that starts nothing stands alone
    Utf8Point point{static_cast<char32_t>(length == 2   ? (lead & 0x1F)
                                          : length == 3 ? (lead & 0x0F)
                                                        : (lead & 0x07)),
                    std::min(length, text.size() - at), false};
    // A sequence cut off by the text's end goes back invalid with the shortened length, so the
    // loop below never reads past the text.
    if (point.length < length) return point;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(next)) return point;
        // Each continuation byte adds six bits: for E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        point.value = (point.value << 6) | (next & 0x3F);
    }
    // Indexed by sequence length; a value below its entry had a shorter form. C0 80 decodes to 0
    // in two bytes, under 0x80, and is refused.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    point.valid =
        point.value >= smallest[length] && point.value <= 0x10FFFF && (point.value < 0xD800 || point.value > 0xDFFF);
    return point;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Point point = DecodeUtf8(text, at);
        if (!point.valid) return false;
        at += point.length;
    }
    return true;
}

std::size_t CodePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c)) ++count;
    return count;
}

std::string_view CodePointPrefix(std::string_view utf8, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        // The cut waits for the next lead byte, so the last kept point retains its continuation
        // bytes: for C3 A9 61 and a count of 1 it falls at index 2.
        if (seen == count) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
        };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // The search resumes behind the inserted text; replacing "a" with "aa" would otherwise never
    // end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool IsDatabaseKey(std::string_view key) {
    // A key that is not UTF-8 could not be written out as its parent's text.
    if (key.empty() || !IsUtf8(key)) return false;
    // Bytes from 0x80 up pass here, since the UTF-8 check has already vouched for them.
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) return false;
        switch (c) {
        case '.':
        case '#':
        case '$':
        case '[':
        case ']':
        case '/':
            return false;
        default:
            break;
        }
    }
    return true;
}

} // namespace common
