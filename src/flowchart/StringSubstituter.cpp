#include "flowchart/StringSubstituter.h"

namespace Quillon {

bool StringSubstituter::SubstituteStrings(std::string& text) const {
    // Handlers replace tokens only: a text without one is left as it is, without asking for them
    // (most say lines have none).
    if (text.find("{$") == std::string::npos) return false;
    bool changed = false;
    const std::vector<Handler> handlers = handlers_ ? handlers_() : std::vector<Handler>{};
    for (int pass = 0; pass < recursionDepth_; ++pass) {
        bool passChanged = false;
        for (const auto& handler : handlers)
            if (handler && handler(text)) passChanged = true;
        if (!passChanged) break;
        changed = true;
    }
    return changed;
}

std::vector<StringSubstituter::Token> StringSubstituter::FindTokens(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while ((at = text.find("{$", at)) != std::string_view::npos) {
        std::size_t close = at + 2;
        while (close < text.size() && text[close] != '}' && text[close] != '\n') ++close;
        if (close >= text.size() || text[close] == '\n') {
            ++at; // no token starts here; a later "{$" may still close before the line ends
            continue;
        }
        tokens.push_back(
            {std::string(text.substr(at, close - at + 1)), std::string(text.substr(at + 2, close - at - 2))});
        at = close + 1;
    }
    return tokens;
}

bool StringSubstituter::ReplaceAll(std::string& text, std::string_view token, std::string_view value) {
    if (token.empty()) return false;
    std::size_t at = text.find(token);
    if (at == std::string::npos) return false;
    std::string out;
    out.reserve(text.size() + value.size());
    std::size_t from = 0;
    while (at != std::string::npos) {
        out.append(text, from, at - from);
        out.append(value);
        from = at + token.size();
        at = text.find(token, from);
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
    return true;
}

} // namespace Quillon
