/*
 * Checks how settings are loaded from a folder: built-in defaults apply when no file exists, and a
 * JSON file overrides members one by one while unusable parts are reported as problems.
 */
#include "services/Settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using namespace services;

TEST(Settings, DefaultsWithoutAFile) {
    TempFolder folder;
    const auto loaded = Settings::Load(folder.Path());
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_EQ(loaded.settings.probeUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(loaded.settings.probeFallbackUrl.rfind("https://", 0), 0u);
    EXPECT_NE(loaded.settings.probeUrl, loaded.settings.probeFallbackUrl);
    const auto& base = loaded.settings.legacyApiBase;
    // The suffix is 11 characters long; a base shorter than that would make the subtraction wrap
    // and substr throw.
    EXPECT_EQ(base.substr(base.size() - 11), "/vantor/api");
    EXPECT_EQ(loaded.settings.adsAppKey, "") << "no key ships with the app";
}

TEST(Settings, FileOverridesKnownMembersAndReportsBadOnes) {
    TempFolder folder;
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Load reads it.
    std::ofstream(folder.Path() / Settings::FileName)
        << R"({"probeUrl":"https://probe.test/","supportEmail":42,"adsAppKey":"0123456789abcdef0123456789abcdef0123456789abcdef","unknown":true})";
    const auto loaded = Settings::Load(folder.Path());
    EXPECT_EQ(loaded.settings.probeUrl, "https://probe.test/");
    EXPECT_EQ(loaded.settings.adsAppKey.size(), 48u);
    EXPECT_EQ(loaded.settings.supportEmail, Settings{}.supportEmail) << "a member of the wrong type keeps its default";
    // The member named unknown is not counted as a problem.
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_NE(loaded.problems[0].find("supportEmail"), std::string::npos);
    EXPECT_EQ(Settings::Load(folder.Path()).settings.ToJson()["probeUrl"], "https://probe.test/");

    // Opening the stream again truncates the file.
    std::ofstream(folder.Path() / Settings::FileName) << "{ not json";
    const auto broken = Settings::Load(folder.Path());
    EXPECT_EQ(broken.settings.ToJson(), Settings{}.ToJson());
    EXPECT_EQ(broken.problems.size(), 1u);
}
