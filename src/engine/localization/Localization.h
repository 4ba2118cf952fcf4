#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Event.h"

namespace engine {

// The localization table: one text per key and language, languages in table order, one current
// language for the whole app. Keys are compared exactly (case and script matter). A key whose text
// is missing or empty has no translation; what the caller shows then is the caller's rule, so the
// table offers both TextOrKey and TextOrEmpty.
//
// The tables and the current language are the content's and last the whole process (the game reads
// them before its host exists); the language event and the language store are the current host's
// LanguageBinding, so listeners never outlive their host.
class Localization {
public:
    using Entries = std::map<std::string, std::string>;
    using Tokens = std::vector<std::pair<std::string, std::string>>;

    // Reads `folder`/languages.json (the language names in order) and one `folder`/<name>.json per
    // language. On any error the table stays as it was and the error is logged.
    static bool LoadFolder(const std::filesystem::path& folder);
    // Adds or replaces one language (appended to the order when new).
    static void SetLanguageEntries(const std::string& language, Entries entries);

    static const std::vector<std::string>& Languages();
    static const std::string& CurrentLanguage();
    // Makes `language` current, announces it and hands the name to the language store (the player
    // record). False, changing nothing, for a language the table does not hold.
    static bool SetLanguage(const std::string& language);
    // Makes `language` current and announces it without handing it to the language store: the
    // language a run starts in is not a choice the player made. False, changing nothing, for a
    // language the table does not hold.
    static bool UseLanguage(const std::string& language);

    static std::optional<std::string> Find(const std::string& key);
    static bool Has(const std::string& key) { return Find(key).has_value(); }
    static std::string TextOrKey(const std::string& key);
    static std::string TextOrEmpty(const std::string& key);
    // Replaces each "{name}" in `text` with its token's value; unknown names stay as written.
    static std::string FillTokens(const std::string& text, const Tokens& tokens);

    // Raised with the new language after every switch.
    static Event<const std::string&>& LanguageChanged();
    // Keeps the chosen language name in the player's record and saves it. The game sets this at
    // start-up; the table itself knows nothing of records.
    static void SetLanguageStore(std::function<void(const std::string&)> store);
};

// One host's binding to the language: who hears a switch and where the choice is kept. With no
// host, a detached one (reset with the other globals) serves.
struct LanguageBinding {
    Event<const std::string&> changed;
    std::function<void(const std::string&)> store;
};

} // namespace engine
