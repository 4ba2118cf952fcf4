#include "shell/LanguageRecord.h"

#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "player/DBProcessor.h"
#include "player/Player.h"
#include "support/EngineTest.h"
#include "support/TestGlobals.h"

namespace {

class LanguageRecordTest : public EngineTest {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(LanguageRecordTest, SwitchStoresTheNameInTheRecordAndSavesIt) {
    engine::Localization::SetLanguageEntries("Russian", {});
    engine::Localization::SetLanguageEntries("English", {});
    BindLanguageToPlayerRecord();
    EXPECT_FALSE(Player::PlayerData().currentLanguage.has_value());
    ASSERT_TRUE(engine::Localization::SetLanguage("English"));
    EXPECT_EQ(Player::PlayerData().currentLanguage, "English");
    EXPECT_EQ(DBProcessor::SaveCount(), 1);
    EXPECT_FALSE(engine::Localization::SetLanguage("Latin")); // not switched: nothing stored or saved
    EXPECT_EQ(DBProcessor::SaveCount(), 1);
}

} // namespace
