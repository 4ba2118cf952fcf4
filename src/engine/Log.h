#pragma once
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/LogSink.h"

namespace engine {

// Text of a value as the game's log lines show it: booleans read "True" / "False", floating-point
// numbers in their shortest exact form.
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(bool b) { return b ? "True" : "False"; }
// The formatter cannot lay out requires clauses.
// clang-format off
template <class T>
    requires std::is_floating_point_v<T>
std::string ToText(T v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
std::string ToText(T v) {
    return std::to_string(v);
}
template <class T>
    requires requires(std::ostream& o, const T& v) { o << v; } &&
             (!std::is_arithmetic_v<T>) && (!std::is_convertible_v<T, std::string_view>)
std::string ToText(const T& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
// clang-format on

// The leveled log. Lines go to the process's log sink (the game's log file; by default warnings and
// errors on stderr; tests capture it).
class Log {
public:
    static void Debug(std::string_view line) { common::Log(common::LogLevel::Debug, line); }
    static void Info(std::string_view line) { common::Log(common::LogLevel::Info, line); }
    static void Warning(std::string_view line) { common::Log(common::LogLevel::Warning, line); }
    static void Error(std::string_view line) { common::Log(common::LogLevel::Error, line); }

    // Fills "{0}", "{1}", ... with the arguments' texts; other braces stay as they are.
    template <class... A>
    static std::string Format(std::string_view pattern, const A&... args) {
        const std::vector<std::string> texts{ToText(args)...};
        return FormatTexts(pattern, texts);
    }
    static std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& texts);
};

} // namespace engine
