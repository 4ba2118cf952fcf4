#include "player/StoryData.h"

#include "support/TestGlobals.h"

#include <gtest/gtest.h>

using common::LogLevel;

class StoryDataTest : public RecordTest {};

TEST_F(StoryDataTest, VariablesAccessorsWarnButSavingDoesNot) {
    StoryData data;
    EXPECT_EQ(data.saveStoryVersion, "0.8f");
    data.variables(std::vector<SerializedVariable>{{"Hp", "3", "Quillon.IntegerVariable"}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Who changed?"));
    // Cleared so that the later check for "From?" sees only what writing and looking up have
    // logged.
    log.Clear();

    const std::string text = common::DumpCompact(common::WriteJson(data));
    // Also pins the member order: variables come directly after CurrentSlotStatus.
    EXPECT_NE(text.find(R"("CurrentSlotStatus":{},"variables":[{"name":"Hp")"), std::string::npos);
    EXPECT_TRUE(data.ContainVarialble("Hp"));
    EXPECT_FALSE(data.ContainVarialble("hp"));
    EXPECT_FALSE(log.Contains("From?"));

    EXPECT_EQ(data.variables()->size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "From?"));
}

TEST_F(StoryDataTest, NullVariablesAreKeptAndQueriesSurvive) {
    StoryData read = common::ReadRecord<StoryData>(common::ParseDocument(R"({"variables":null,"lastSeriesData":null})", "StoryData"), "StoryData");
    EXPECT_FALSE(read.VariablesForSaving());
    EXPECT_FALSE(read.ContainVarialble("Hp"));
    const std::string text = common::DumpCompact(common::WriteJson(read));
    EXPECT_NE(text.find(R"("lastSeriesData":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("variables":null})"), std::string::npos);
}

TEST_F(StoryDataTest, LastSeriesDataSnapshotOperations) {
    LastSeriesData snapshot;
    snapshot.SetValue("Hp", "3", "Quillon.IntegerVariable");
    snapshot.SetValue("Hp", "4", "Quillon.IntegerVariable");
    ASSERT_EQ(snapshot.seriesVar->size(), 1u);
    EXPECT_EQ(snapshot.seriesVar->front().value, "4");
    // Each SetValue call logs one line, whether it adds the entry or changes it.
    EXPECT_EQ(log.Count("LastSeriesData"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LastSeriesData"));

    // The first AddHaircut must create the null list again; the second finds 2 already there and
    // adds nothing.
    snapshot.purchasedHaircuts.reset();
    snapshot.AddHaircut(2);
    snapshot.AddHaircut(2);
    snapshot.AddCloth(1);
    EXPECT_EQ(snapshot.purchasedHaircuts, std::vector<int>{2});
    EXPECT_EQ(snapshot.purchasedCloth, std::vector<int>{1});

    // Null is passed through as null, and the next SetValue starts a new list with one entry.
    snapshot.SetVariables(std::nullopt);
    EXPECT_FALSE(snapshot.seriesVar);
    snapshot.SetValue("New", "1", "Quillon.IntegerVariable");
    EXPECT_EQ(snapshot.seriesVar->size(), 1u);
}
