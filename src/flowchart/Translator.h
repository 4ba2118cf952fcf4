#pragma once
#include <functional>
#include <string>

namespace Quillon {

// How the framework asks for a key's text in the current language: the localization table, unless a
// lookup is bound in its place (tools, tests). A key without a translation gives the empty text.
class Translator {
public:
    using Lookup = std::function<std::string(const std::string& key)>;

    static void Bind(Lookup lookup);
    static std::string Translate(const std::string& key);
    // The translation when it is not blank, else the key itself.
    static std::string TranslateOrKey(const std::string& key);
};

} // namespace Quillon
