/*
 * Decides the language the game starts in and keeps the player's own choice on the device.
 * ApplyAtStart gathers the candidates from its argument, the device store and the environment,
 * lets Pick take the first one the tables hold, and makes it current. KeepChosen writes the key
 * that Chosen reads back on a later run.
 */
#include "shell/settings/LanguageChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "common/Service.h"
#include "engine/Log.h"
#include "engine/localization/Localization.h"
#include "services/device/DeviceStore.h"

namespace {

// Language codes (ISO 639) to the names the localization tables are saved under.
constexpr std::pair<std::string_view, std::string_view> Names[] = {
    {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"cs", "Czech"},     {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},   {"et", "Estonian"},
    {"fi", "Finnish"},    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},     {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ka", "Georgian"},  {"kk", "Kazakh"},
    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"nb", "Norwegian"}, {"nl", "Dutch"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
    {"sk", "Slovak"},     {"sr", "Serbian"},    {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"uz", "Uzbek"},      {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

// An absent language is never held, so callers can pass their optionals on untested.
bool Holds(const std::vector<std::string>& languages, const std::optional<std::string>& language) {
    return language && std::find(languages.begin(), languages.end(), *language) != languages.end();
}

} // namespace

std::optional<std::string> LanguageChoice::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const auto end = locale.find_first_of("_.@");
    // With no separator, end is npos and substr takes the whole text. "pt_BR.UTF-8" is cut to "pt"
    // and gives "Portuguese"; the territory plays no part.
    std::string code(locale.substr(0, end));
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [known, name] : Names)
        if (code == known) return std::string(name);
    return std::nullopt; // "C", "POSIX" and codes without a table name
}

std::optional<std::string> LanguageChoice::FromEnvironment() {
    // The first variable with a value decides, even if it names no known language: LC_ALL=C with
    // LANG=ru_RU.UTF-8 gives nothing, not "Russian".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return FromLocale(value);
    return std::nullopt;
}

LanguageChoice::Start LanguageChoice::Pick(const std::vector<std::string>& languages,
                                           const std::optional<std::string>& requested,
                                           const std::optional<std::string>& chosen,
                                           const std::optional<std::string>& environment) {
    // The order of these tests is the priority. With tables {Russian, English}, "German"
    // requested, nothing chosen and "Russian" from the environment, the request is passed over and
    // the result is Russian with Source::Environment.
    if (Holds(languages, requested)) return {*requested, Source::Requested};
    if (Holds(languages, chosen)) return {*chosen, Source::Chosen};
    if (Holds(languages, environment)) return {*environment, Source::Environment};
    if (Holds(languages, std::string(Default))) return {Default, Source::Default};
    if (!languages.empty()) return {languages.front(), Source::First};
    return {};
}

std::optional<std::string> LanguageChoice::Chosen() {
    const auto store = Service<services::DeviceStore>::Get();
    return store ? store->Text(DeviceKey) : std::nullopt;
}

void LanguageChoice::KeepChosen(const std::string& language) {
    const auto store = Service<services::DeviceStore>::Get();
    if (!store) return;
    if (store->SetText(DeviceKey, language)) store->Flush();
}

LanguageChoice::Start LanguageChoice::ApplyAtStart(const std::optional<std::string>& requested) {
    const auto chosen = Chosen();
    // Only a warning: the stored choice is not erased here, so it counts again once the tables
    // hold that language.
    if (chosen && !Holds(engine::Localization::Languages(), chosen))
        engine::Log::Warning("The language chosen on this device, " + *chosen + ", is not in the tables any more");
    const Start start = Pick(engine::Localization::Languages(), requested, chosen, FromEnvironment());
    // With empty tables there is nothing to apply, so the current language is left alone.
    if (start.source == Source::None) return start;
    engine::Localization::UseLanguage(start.language);
    engine::Log::Info("Language: " + start.language + " (" + SourceText(start.source) + ")");
    return start;
}

const char* LanguageChoice::SourceText(Source source) {
    switch (source) {
    case Source::Requested:
        return "asked for in this run";
    case Source::Chosen:
        return "the player's choice on this device";
    case Source::Environment:
        return "the device's language";
    case Source::Default:
        return "the default";
    case Source::First:
        return "the tables' first language";
    case Source::None:
        // None leaves the switch for the shared return at the end, which also gives a value
        // outside the enum a text.
        break;
    }
    return "no localization tables";
}
