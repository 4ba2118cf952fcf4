#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Small text helpers shared by the records, the importer and the screens.
namespace common {

// Parses the whole text as a decimal int: an optional sign then digits, nothing before or after,
// within the range of int. Anything else gives nullopt.
std::optional<int> ParseInt(std::string_view text);

// Reads "True", "False", "true" or "false"; any other text gives nullopt.
std::optional<bool> ParseBool(std::string_view text);

// The text form of a bool in log lines and stored texts: "True" or "False".
const char* BoolText(bool value);

// One code point of UTF-8 text as DecodeUtf8 finds it.
struct Utf8Point {
    char32_t value = 0;     // meaningful only when valid
    std::size_t length = 1; // bytes it takes: what its lead byte says (1 to 4), cut at the text's end
    bool valid = false;     // a whole, shortest sequence of a code point that is not a surrogate
};

// The one UTF-8 decoder: the code point starting at byte `at` (< text.size()). A byte that starts
// no sequence (a continuation byte, 0xF8 and above) stands alone as one invalid point, so stepping
// by `length` always moves on and lands on every lead byte of well-formed text.
Utf8Point DecodeUtf8(std::string_view text, std::size_t at);

// Whether the text is well-formed UTF-8: no stray or missing continuation bytes, overlong forms,
// surrogates or points past U+10FFFF.
bool IsUtf8(std::string_view text);

// Number of code points in UTF-8 text ("characters" in length rules). Each byte that is not a
// continuation byte starts one; malformed sequences therefore count per lead byte.
std::size_t CodePointCount(std::string_view utf8);

// The bytes of the first `count` code points, counted as CodePointCount counts them (the whole
// text when it has no more).
std::string_view CodePointPrefix(std::string_view utf8, std::size_t count);

// Ordinal comparison ignoring the case of ASCII letters, as names from content are matched (a
// culture-aware rule would make the same names differ between devices).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// `text` with every `from` replaced by `to`, left to right; what `to` brings in is not searched again.
// An empty `from` replaces nothing.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// Whether a text may name a member of the realtime database: UTF-8, not empty, and none of . # $ [ ] /
// nor a control character. The database refuses any other key, and the player's records keep
// their map keys to it, since one bad key would fail every save of the record.
bool IsDatabaseKey(std::string_view key);

} // namespace common
