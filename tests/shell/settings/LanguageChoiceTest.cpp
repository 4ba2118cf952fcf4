/*
 * Checks how the game picks its text language and where a choice is kept. FromLocale turns a
 * locale name into a language, FromEnvironment finds the locale that counts, and Pick ranks the
 * candidates; ApplyAtStart does this with the real environment, device store and language tables.
 * KeepChosen and Chosen write and read the device's key. The tests share process-wide state
 * (environment variables, the registered store, the tables), so globals are reset around each test
 * and LocaleEnvironment guards the variables.
 */
#include "shell/settings/LanguageChoice.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "common/Service.h"
#include "engine/localization/Localization.h"
#include "player/Player.h"
#include "services/device/DeviceStore.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestGlobals.h"

namespace {

using Source = LanguageChoice::Source;

// Sets the locale variables for one test and puts back what the process had.
class LocaleEnvironment {
public:
    // Saves just the variables that are set, then makes the three empty, so the language of the
    // machine running the tests can't decide a result.
    LocaleEnvironment() {
        for (const char* name : Names)
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        Set("", "", "");
    }
    // Clears the names first, so that a variable the process did not have ends up unset again and
    // not empty.
    ~LocaleEnvironment() {
        for (const char* name : Names) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    // nullptr leaves a variable unset; "" sets it empty.
    void Set(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) setenv(Names[i], values[i], 1);
            else unsetenv(Names[i]);
        }
    }

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Holds copies, since a pointer from getenv may be overwritten or dangle after setenv.
    std::vector<std::pair<std::string, std::string>> saved_;
};

class LanguageChoiceTest : public EngineTest {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGlobals();
    }
};

// The part before "_", "." or "@" is looked up without regard to case: "EN_gb.utf8" gives "en" and
// so English. "C", "POSIX" and unknown codes give no language, and neither does a full name such
// as "english".
TEST_F(LanguageChoiceTest, ALocaleNamesItsLanguage) {
    const struct {
        const char* locale;
        std::optional<std::string> language;
    } cases[] = {
        {"ru_RU.UTF-8", "Russian"}, {"en_US", "English"},         {"en", "English"},          {"EN_gb.utf8", "English"},
        {"de_DE@euro", "German"},   {"uk_UA.UTF-8", "Ukrainian"}, {"pt.UTF-8", "Portuguese"}, {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},  {"POSIX", std::nullopt},      {"", std::nullopt},         {"xx_YY", std::nullopt},
        {"english", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageChoice::FromLocale(c.locale), c.language) << c.locale;
}

// The first non-empty one of LC_ALL, LC_MESSAGES and LANG decides, even when it names no language:
// "C" in LC_ALL yields nothing although LANG is Russian.
TEST_F(LanguageChoiceTest, TheEnvironmentIsReadAsTheCLibraryPicksTheMessagesLocale) {
    LocaleEnvironment environment;
    const struct {
        const char *all, *messages, *lang;
        std::optional<std::string> language;
    } cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "Russian"},
        {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "English"},
        {"ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "Russian"},
        {"", "", "ru_RU.UTF-8", "Russian"},          // empty counts as unset
        {"C", nullptr, "ru_RU.UTF-8", std::nullopt}, // LC_ALL=C means no language, whatever LANG says
        {nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        // Writes the three variables for each row, so nothing carries over from the row before.
        environment.Set(c.all, c.messages, c.lang);
        EXPECT_EQ(LanguageChoice::FromEnvironment(), c.language)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// A candidate counts if it is in the list of languages. In the Klingon row the list is Russian and
// English, so Klingon, German and French drop out in turn and English is taken as the default.
// With an empty list the result is an empty name and Source::None.
TEST_F(LanguageChoiceTest, StartsInTheRequestedThenTheChosenThenTheDevicesThenEnglishThenTheFirst) {
    const std::vector<std::string> shipped{"Russian", "English"};
    const std::vector<std::string> noEnglish{"Russian", "German"};
    const std::optional<std::string> none;
    const struct {
        const char* what;
        std::vector<std::string> languages;
        std::optional<std::string> requested, chosen, environment;
        std::string language;
        Source source;
    } cases[] = {
        {"requested for this run", shipped, "Russian", "English", "English", "Russian", Source::Requested},
        {"chosen on the device", shipped, none, "Russian", "English", "Russian", Source::Chosen},
        {"the device's language", shipped, none, none, "Russian", "Russian", Source::Environment},
        {"English", shipped, none, none, none, "English", Source::Default},
        {"a language the tables lack counts for nothing", shipped, "Klingon", "German", "French", "English",
         Source::Default},
        {"the first without English", noEnglish, none, none, "French", "Russian", Source::First},
        {"the device's language without English", noEnglish, none, none, "German", "German", Source::Environment},
        {"no tables", {}, "English", "English", "English", "", Source::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = LanguageChoice::Pick(c.languages, c.requested, c.chosen, c.environment);
        EXPECT_EQ(start.language, c.language);
        EXPECT_EQ(start.source, c.source);
    }
}

// Starting in a language is no choice: nothing goes to the device or the record.
TEST_F(LanguageChoiceTest, TheStartLanguageIsMadeCurrentWithoutBeingKept) {
    LocaleEnvironment environment;
    environment.Set(nullptr, nullptr, "en_US.UTF-8");
    LogCapture log;
    TempFolder folder;
    auto store = std::make_shared<services::DeviceStore>(folder.Path());
    Service<services::DeviceStore>::Set(store);
    engine::Localization::SetLanguageEntries("Russian", {{"Play", "Играть"}});
    engine::Localization::SetLanguageEntries("English", {{"Play", "Play"}});
    std::vector<std::string> stored;
    engine::Localization::SetLanguageStore([&](const std::string& language) { stored.push_back(language); });
    std::vector<std::string> announced;
    engine::Localization::LanguageChanged().Subscribe(
        [&](const std::string& language) { announced.push_back(language); });

    // The device key is not set yet, so the locale en_US decides.
    EXPECT_EQ(LanguageChoice::ApplyAtStart().language, "English");
    EXPECT_EQ(engine::Localization::TextOrKey("Play"), "Play");
    EXPECT_TRUE(log.Contains("Language: English (the device's language)"));

    // The kept key outranks the locale, and the argument in the third call outranks the key.
    store->SetText(LanguageChoice::DeviceKey, "Russian");
    EXPECT_EQ(LanguageChoice::ApplyAtStart().source, Source::Chosen);
    EXPECT_EQ(engine::Localization::TextOrKey("Play"), "Играть");
    EXPECT_EQ(LanguageChoice::ApplyAtStart("English").source, Source::Requested);

    // "Latin" has no table, so it is passed over with a log line and the locale decides again.
    store->SetText(LanguageChoice::DeviceKey, "Latin");
    EXPECT_EQ(LanguageChoice::ApplyAtStart().language, "English");
    EXPECT_TRUE(log.Mentions("Latin, is not in the tables"));

    EXPECT_TRUE(stored.empty());
    // One announcement for each of the four calls, in order; the last two are both English, so a
    // start announces even when the language does not change.
    EXPECT_EQ(announced, (std::vector<std::string>{"English", "Russian", "English", "English"}));
    EXPECT_FALSE(Player::PlayerData().currentLanguage.has_value());
    EXPECT_EQ(store->Text(LanguageChoice::DeviceKey), "Latin");
}

TEST_F(LanguageChoiceTest, AChoiceIsKeptOnTheDevice) {
    TempFolder folder;
    LanguageChoice::KeepChosen("Russian"); // no store: nothing to keep it in, and no harm
    Service<services::DeviceStore>::Set(std::make_shared<services::DeviceStore>(folder.Path()));
    EXPECT_FALSE(LanguageChoice::Chosen());
    LanguageChoice::KeepChosen("Russian");
    EXPECT_EQ(LanguageChoice::Chosen(), "Russian");
    EXPECT_EQ(services::DeviceStore(folder.Path()).Text(LanguageChoice::DeviceKey), "Russian") << "flushed";
}

} // namespace
