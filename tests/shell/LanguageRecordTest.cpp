/*
 * Checks that a language switch reaches the player's record and is saved once, and that a refused
 * switch leaves both alone.
 */
#include "shell/LanguageRecord.h"

#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "player/DBProcessor.h"
#include "player/Player.h"
#include "support/EngineTest.h"
#include "support/TestCloud.h"
#include "support/TestGlobals.h"

namespace {

class LanguageRecordTest : public EngineTest {
protected:
    // Languages and the player are global state, so they are reset on both sides of a test.
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(LanguageRecordTest, SwitchStoresTheNameInTheRecordAndSavesIt) {
    // Registering a language, even without entries, is enough for SetLanguage to accept it;
    // "Latin" is not registered and is refused.
    engine::Localization::SetLanguageEntries("Russian", {});
    engine::Localization::SetLanguageEntries("English", {});
    TestCloud cloud("u1");
    BindLanguageToPlayerRecord();
    EXPECT_FALSE(Player::PlayerData().currentLanguage.has_value());
    ASSERT_TRUE(engine::Localization::SetLanguage("English"));
    EXPECT_EQ(Player::PlayerData().currentLanguage, "English");
    EXPECT_EQ(cloud.db->WritesAt("users/u1").size(), 1u);
    EXPECT_FALSE(engine::Localization::SetLanguage("Latin")); // not switched: nothing stored or saved
    EXPECT_EQ(cloud.db->WritesAt("users/u1").size(), 1u);
}

} // namespace
