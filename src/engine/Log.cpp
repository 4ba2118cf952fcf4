/*
 * Fills numbered placeholders in one left-to-right pass, so braces inside an inserted text are not
 * expanded again.
 */
#include "engine/Log.h"

namespace engine {

std::string Log::FormatTexts(std::string_view pattern, const std::vector<std::string>& texts) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const auto close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                const auto digits = pattern.substr(i + 1, close - i - 1);
                auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The whole span must be a number in range: with two texts "{1}" is replaced,
                // while "{2}" and "{1a}" fall through and are copied as written.
                if (ec == std::errc() && end == digits.data() + digits.size() && index < texts.size()) {
                    out += texts[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace engine
