#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Quillon {

// The one rule for a name a player types or a record brings, the hero's and a save slot's alike:
// markup out (a style tag such as "<b>" or "<sprite=0>", a "{...}" tag of the writer or the
// substituter, and a "<" or "{" left open that later text could close), control characters, line
// and paragraph breaks and invisible marks (zero-width spaces, direction marks) out, while the
// zero-width joiners stay inside a word (emoji sequences, Persian spelling); at most
// MaxCombiningMarks marks on one character; spaces of any kind trimmed at the ends, so a name of
// only invisible spaces is empty; at most NameLimit code points. Invalid UTF-8 bytes are dropped.
// An empty result means nothing usable was given.
inline constexpr std::size_t NameLimit = 24;
inline constexpr std::size_t MaxCombiningMarks = 4;
std::string CleanName(std::string_view typed);

} // namespace Quillon
