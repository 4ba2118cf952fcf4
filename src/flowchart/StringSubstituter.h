#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillon {

// Expands variable tokens ("{$key}") in text through the registered handlers: each pass runs every
// handler once; passes repeat while a pass changed something, at most recursionDepth passes, so
// values that hold tokens themselves are expanded too (and a value that holds its own token stops).
class StringSubstituter {
public:
    // A handler replaces the tokens it knows in the text and tells whether it changed anything.
    using Handler = std::function<bool(std::string& text)>;
    using HandlerSource = std::function<std::vector<Handler>()>;

    explicit StringSubstituter(HandlerSource handlers, int recursionDepth = 5)
        : handlers_(std::move(handlers)), recursionDepth_(recursionDepth) {}

    // True when the text changed.
    bool SubstituteStrings(std::string& text) const;
    int RecursionDepth() const { return recursionDepth_; }

    // The tokens of a text in order of appearance: an opening brace, a dollar sign, the shortest run
    // of characters without a line feed, a closing brace. `key` is the token without "{$" and "}".
    struct Token {
        std::string token;
        std::string key;
    };
    static std::vector<Token> FindTokens(std::string_view text);
    // Replaces every occurrence of `token` by `value`; true when there was one.
    static bool ReplaceAll(std::string& text, std::string_view token, std::string_view value);

private:
    HandlerSource handlers_;
    int recursionDepth_;
};

} // namespace Quillon
