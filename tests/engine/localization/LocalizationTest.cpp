/*
 * Checks the lookup of translated texts loaded from folders, the switch between languages and the
 * filling of tokens. Localization keeps its table and current language behind static calls, so a
 * test loads a folder first and then looks up keys in the language set at that moment. The fixture
 * resets this shared state before and after, since a language, store or subscriber left over could
 * reach the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "support/TestGlobals.h"

using engine::Localization;

namespace {

const std::string kFixtures = std::string(STORIES_FIXTURES) + "/localization/";

class LocalizationTest : public testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(LocalizationTest, LoadsLanguagesInTableOrderAndStartsWithTheFirst) {
    ASSERT_TRUE(Localization::LoadFolder(kFixtures + "good"));
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::TextOrKey("OK"), "Fine");
}

TEST_F(LocalizationTest, MissingOrEmptyTextHasNoTranslationAndKeysAreExact) {
    ASSERT_TRUE(Localization::LoadFolder(kFixtures + "good"));
    // "ОК" starts with a Cyrillic letter: another key than the Latin "OK".
    EXPECT_FALSE(Localization::Find("ОК"));
    // On a miss TextOrKey gives back the key itself and TextOrEmpty an empty string, so the caller
    // chooses whether the gap shows.
    EXPECT_EQ(Localization::TextOrKey("ОК"), "ОК");
    EXPECT_EQ(Localization::TextOrEmpty("ОК"), "");
    EXPECT_FALSE(Localization::Find("ok"));
    EXPECT_FALSE(Localization::Find("Blank"));
    ASSERT_TRUE(Localization::SetLanguage("Russian"));
    EXPECT_EQ(Localization::TextOrKey("ОК"), "Хорошо");
    EXPECT_EQ(Localization::TextOrKey("OK"), "OK"); // no fallback to another language
}

TEST_F(LocalizationTest, SwitchingAnnouncesAndStoresTheName) {
    ASSERT_TRUE(Localization::LoadFolder(kFixtures + "good"));
    std::vector<std::string> stored, announced;
    Localization::SetLanguageStore([&](const std::string& name) { stored.push_back(name); });
    Localization::LanguageChanged().Subscribe([&](const std::string& name) { announced.push_back(name); });
    EXPECT_TRUE(Localization::SetLanguage("Russian"));
    // An unknown name returns false, keeps the current language and reaches neither callback, so
    // both lists hold one entry.
    EXPECT_FALSE(Localization::SetLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Russian");
    EXPECT_EQ(stored, (std::vector<std::string>{"Russian"}));
    EXPECT_EQ(announced, stored);
}

TEST_F(LocalizationTest, UsingALanguageAnnouncesItWithoutStoringIt) {
    ASSERT_TRUE(Localization::LoadFolder(kFixtures + "good"));
    std::vector<std::string> stored, announced;
    Localization::SetLanguageStore([&](const std::string& name) { stored.push_back(name); });
    Localization::LanguageChanged().Subscribe([&](const std::string& name) { announced.push_back(name); });
    EXPECT_TRUE(Localization::UseLanguage("Russian"));
    EXPECT_FALSE(Localization::UseLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Russian");
    EXPECT_EQ(announced, std::vector<std::string>{"Russian"});
    EXPECT_TRUE(stored.empty());
}

TEST_F(LocalizationTest, FillsNamedTokensAndLeavesUnknownOnes) {
    ASSERT_TRUE(Localization::LoadFolder(kFixtures + "good"));
    // Only name is given a value, so {coins} stays in the text as written.
    EXPECT_EQ(Localization::FillTokens(Localization::TextOrKey("Greeting"), {{"name", "Ada"}}),
              "Hello, Ada! You have {coins} coins.");
}

TEST_F(LocalizationTest, BrokenFolderIsReportedAndKeepsTheTable) {
    ASSERT_TRUE(Localization::LoadFolder(kFixtures + "good"));
    // A failed load leaves the earlier table in use, so its two languages and their texts are
    // still there below.
    EXPECT_FALSE(Localization::LoadFolder(kFixtures + "broken"));
    EXPECT_FALSE(Localization::LoadFolder(kFixtures + "nowhere"));
    EXPECT_EQ(Localization::Languages().size(), 2u);
    EXPECT_EQ(Localization::TextOrKey("OK"), "Fine");
}

TEST_F(LocalizationTest, ShippedTablesLoadAndHoldTheSameKeys) {
    ASSERT_TRUE(Localization::LoadFolder(std::string(STORIES_FIXTURES) + "/../../content/localization"));
    ASSERT_GE(Localization::Languages().size(), 2u);
    // OK appears twice, in Latin and in Cyrillic letters, as two separate keys. Retyping one by
    // sight could make them the same and lose a check.
    for (const char* key : {"OK", "ОК", "Сancel", "Internet", "PasswordSpecial", "EmailInvalid"})
        for (const auto& language : Localization::Languages()) {
            // Has looks in the current language, so the language has to be set before the key is
            // checked.
            Localization::SetLanguage(language);
            EXPECT_TRUE(Localization::Has(key)) << key << " in " << language;
        }
}

} // namespace
