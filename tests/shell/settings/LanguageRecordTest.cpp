/*
 * Checks what BindLanguageToPlayerRecord hooks onto a language switch: a successful SetLanguage
 * writes the name into the player's record, saves the record to the cloud and, when a DeviceStore
 * is registered, keeps the name under LanguageChoice::DeviceKey as well.
 */
#include "shell/settings/LanguageRecord.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "engine/localization/Localization.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "services/device/DeviceStore.h"
#include "shell/settings/LanguageChoice.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/TestCloud.h"
#include "support/TestGlobals.h"

namespace {

class LanguageRecordTest : public EngineTest {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGlobals();
    }
};

TEST_F(LanguageRecordTest, SwitchStoresTheNameInTheRecordAndSavesIt) {
    // An empty table is enough to make a language known. SetLanguage refuses a name without a
    // table, as "Latin" shows below.
    engine::Localization::SetLanguageEntries("Russian", {});
    engine::Localization::SetLanguageEntries("English", {});
    TestCloud cloud("u1");
    BindLanguageToPlayerRecord();
    // Binding by itself stores nothing; the record changes at the first switch.
    EXPECT_FALSE(Player::PlayerData().currentLanguage.has_value());
    ASSERT_TRUE(engine::Localization::SetLanguage("English"));
    EXPECT_EQ(Player::PlayerData().currentLanguage, "English");
    EXPECT_EQ(cloud.db->WritesAt("users/u1").size(), 1u);
    EXPECT_FALSE(engine::Localization::SetLanguage("Latin")); // not switched: nothing stored or saved
    EXPECT_EQ(cloud.db->WritesAt("users/u1").size(), 1u);
}

TEST_F(LanguageRecordTest, ASwitchIsAlsoKeptOnTheDeviceForTheNextRun) {
    engine::Localization::SetLanguageEntries("Russian", {});
    engine::Localization::SetLanguageEntries("English", {});
    TestCloud cloud("u1");
    TempFolder folder;
    Service<services::DeviceStore>::Set(std::make_shared<services::DeviceStore>(folder.Path()));
    BindLanguageToPlayerRecord();
    ASSERT_TRUE(engine::Localization::SetLanguage("English"));
    // Read through a new store on the same folder, so the value must have been written out.
    EXPECT_EQ(services::DeviceStore(folder.Path()).Text(LanguageChoice::DeviceKey), "English");
    EXPECT_EQ(Player::PlayerData().currentLanguage, "English");
}

} // namespace
