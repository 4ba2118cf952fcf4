/*
 * Checks that a localized label rewrites the text component beside it when its key, fallback,
 * tokens or the language change, and that it stops following the language while disabled. The
 * language tables are global, so they are reset before and after each test to keep one test's
 * entries out of the next.
 */
#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "engine/ui/UiLocalized.h"
#include "support/EngineTest.h"
#include "support/TestGlobals.h"

using namespace engine;

namespace {

class UiLocalizedTest : public EngineTest {
protected:
    void SetUp() override {
        ResetGlobals();
        Localization::SetLanguageEntries("English", {{"Play", "Play"}, {"Hi", "Hi, {name}"}});
        Localization::SetLanguageEntries("Russian", {{"Play", "Играть"}});
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGlobals();
    }
};

TEST_F(UiLocalizedTest, FollowsTheLanguageWhileEnabledAndFallsBackWhenAsked) {
    auto& object = host.CreateObject("label");
    auto& text = object.Add<UiText>();
    auto& label = object.Add<UiLocalized>();
    label.SetKey("Play");
    EXPECT_EQ(text.Text(), "Play");
    Localization::SetLanguage("Russian");
    EXPECT_EQ(text.Text(), "Играть");

    label.SetKey("Hi");
    EXPECT_EQ(text.Text(), ""); // no translation, no fallback
    label.SetFallback("Hi");
    EXPECT_EQ(text.Text(), "Hi");
    label.Enable(false);
    Localization::SetLanguage("English");
    EXPECT_EQ(text.Text(), "Hi"); // not following while disabled
    label.Enable(true);
    // The English entry is "Hi, {name}"; the token replaces {name}, and the real translation wins
    // over the fallback "Hi".
    label.SetTokens({{"name", "Ada"}});
    EXPECT_EQ(text.Text(), "Hi, Ada");
}

} // namespace
