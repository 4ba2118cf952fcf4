/*
 * Follows a player record from the recordSource callback to the save sink: each SetPlayerData call
 * fetches the record, writes it out as one text and counts the save.
 */
#include "player/DBProcessor.h"

#include "player/PlayerData.h"
#include "support/TestGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DBProcessorTest : public RecordTest {};

TEST_F(DBProcessorTest, SavesTheWholeRecordAtTheMomentOfTheCall) {
    std::vector<std::string> written;
    DBProcessor::SetSaveSink([&](const std::string& text) { written.push_back(text); });

    DBProcessor::SetPlayerData(); // no record yet: nothing written
    EXPECT_TRUE(log.Contains("Update player Data"));
    EXPECT_EQ(DBProcessor::SaveCount(), 0);

    PlayerData record;
    DBProcessor::recordSource = [&] { return &record; };
    record.coins = 45;
    DBProcessor::SetPlayerData();
    // Changed between the two saves, so the first text must still read 45 while the second matches
    // the record as it now stands.
    record.coins = 40;
    DBProcessor::SetPlayerData();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(DBProcessor::SaveCount(), 2);
    EXPECT_EQ(PlayerData::FromJson(written[0]).coins, 45);
    EXPECT_EQ(written[1], record.Serialize());
}
