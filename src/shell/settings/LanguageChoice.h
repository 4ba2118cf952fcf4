#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which language the game shows when it starts. In order: the language asked for on the command
// line for this run, else the one the player chose last (kept on the device, the way a phone's
// localization keeps the locale picked in the game), else the device's own language (the messages
// locale of the environment), else English, else the tables' first language. Each step counts only
// when the localization tables hold that language.
//
// Starting in a language is not a choice: only a switch (the language button, the terminal's
// language key) keeps a language on the device and in the player's record.
class LanguageChoice {
public:
    // The device-local text key of the player's last choice.
    static constexpr const char* DeviceKey = "CurrentLanguage";
    static constexpr const char* Default = "English";

    enum class Source { Requested, Chosen, Environment, Default, First, None };
    struct Start {
        std::string language; // empty when there are no tables
        Source source = Source::None;
    };

    // The language a locale names, by the table names the game uses: "ru_RU.UTF-8" -> "Russian",
    // "en" -> "English". Nothing for "C", "POSIX", an empty text or a language code it does not know.
    static std::optional<std::string> FromLocale(std::string_view locale);
    // The language of the messages locale: the first of LC_ALL, LC_MESSAGES and LANG that is set
    // and not empty, as the C library picks it.
    static std::optional<std::string> FromEnvironment();
    // The start language among `languages` (the tables' order).
    static Start Pick(const std::vector<std::string>& languages, const std::optional<std::string>& requested,
                      const std::optional<std::string>& chosen, const std::optional<std::string>& environment);

    // The player's last choice kept in the device store (the service slot), if any.
    static std::optional<std::string> Chosen();
    // Keeps `language` as the player's choice in the device store and flushes it.
    static void KeepChosen(const std::string& language);

    // Makes the start language current without keeping it (see above) and logs why it was taken.
    static Start ApplyAtStart(const std::optional<std::string>& requested = std::nullopt);

    static const char* SourceText(Source source);
};
