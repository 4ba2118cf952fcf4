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

// Number of code points in UTF-8 text ("characters" in length rules). Each byte that is not a
// continuation byte starts one; malformed sequences therefore count per lead byte.
std::size_t CodePointCount(std::string_view utf8);

// Ordinal comparison ignoring the case of ASCII letters, as names from content are matched (a
// culture-aware rule would make the same names differ between devices).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace common
