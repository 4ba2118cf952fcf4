/*
 * Checks the saved playthrough record: how its variable list is read, written and serialised, and
 * how the snapshot inside it is taken and restored. The variables() accessors log a warning on
 * use, while saving and queries must reach the same list silently, so several tests assert on the
 * log as well as on the data. Lists are optional, and a null list has to stay distinct from an
 * empty one through JSON.
 */
#include "player/records/StoryData.h"

#include "support/TestGlobals.h"

#include <gtest/gtest.h>

using common::LogLevel;

class StoryDataTest : public RecordTest {};

TEST_F(StoryDataTest, VariablesAccessorsWarnButSavingDoesNot) {
    StoryData data;
    EXPECT_EQ(data.saveStoryVersion, "0.8f");
    data.variables(std::vector<SerializedVariable>{{"Hp", "3", "Quillon.IntegerVariable"}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Who changed?"));
    // Drops the setter's warning, so the checks below see only what serialising and querying log.
    log.Clear();

    // If WriteJson went through the variables() getter, every save would log "From?", which the
    // check further down rules out.
    const std::string text = common::DumpCompact(common::WriteJson(data));
    EXPECT_NE(text.find(R"("CurrentSlotStatus":{},"variables":[{"name":"Hp")"), std::string::npos);
    EXPECT_TRUE(data.ContainVarialble("Hp"));
    EXPECT_FALSE(data.ContainVarialble("hp"));
    EXPECT_FALSE(log.Contains("From?"));

    EXPECT_EQ(data.variables()->size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "From?"));
}

TEST_F(StoryDataTest, NullVariablesAreKeptAndQueriesSurvive) {
    // An explicit null must override the default: the list stays disengaged, the lookup answers
    // false instead of dereferencing it, and writing gives null again.
    StoryData read = common::ReadRecord<StoryData>(
        common::ParseDocument(R"({"variables":null,"lastSeriesData":null})", "StoryData"), "StoryData");
    EXPECT_FALSE(read.VariablesForSaving());
    EXPECT_FALSE(read.ContainVarialble("Hp"));
    const std::string text = common::DumpCompact(common::WriteJson(read));
    EXPECT_NE(text.find(R"("lastSeriesData":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("variables":null})"), std::string::npos);
}

TEST_F(StoryDataTest, LastSeriesDataSnapshotOperations) {
    LastSeriesData snapshot;
    // The second write finds "Hp" and replaces 3 with 4, so one entry remains, but both calls log
    // an error line, hence the count of 2.
    snapshot.SetValue("Hp", "3", "Quillon.IntegerVariable");
    snapshot.SetValue("Hp", "4", "Quillon.IntegerVariable");
    ASSERT_EQ(snapshot.seriesVar->size(), 1u);
    EXPECT_EQ(snapshot.seriesVar->front().value, "4");
    EXPECT_EQ(log.Count("LastSeriesData"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LastSeriesData"));

    // With the list reset, the first AddHaircut has to create it; the repeated 2 is then ignored,
    // leaving {2}.
    snapshot.purchasedHaircuts.reset();
    snapshot.AddHaircut(2);
    snapshot.AddHaircut(2);
    snapshot.AddCloth(1);
    EXPECT_EQ(snapshot.purchasedHaircuts, std::vector<int>{2});
    EXPECT_EQ(snapshot.purchasedCloth, std::vector<int>{1});

    // Storing nullopt removes the list itself, and the next SetValue must build a new one.
    snapshot.SetVariables(std::nullopt);
    EXPECT_FALSE(snapshot.seriesVar);
    snapshot.SetValue("New", "1", "Quillon.IntegerVariable");
    EXPECT_EQ(snapshot.seriesVar->size(), 1u);
}

// Every playthrough member the snapshot keeps comes back on restore, and nothing else is touched.
TEST_F(StoryDataTest, SnapshotTakenAtTheEpisodeStartRestoresWhatItKept) {
    StoryData start;
    start.variables(std::vector<SerializedVariable>{{"Hp", "3", "Quillon.IntegerVariable"}});
    CharacterData::SetValue("npc", std::string("Ann"), std::string("coat"), std::string("bun"), std::string("ring"), 1,
                            6, &start.characterDatas);
    start.currentCloth = 1, start.currentHair = 2, start.currentRace = 3, start.currentJewelry = 4;
    start.avalibleCloth = {1}, start.avalibleHair = {2}, start.avalibleJewelry = {4};
    start.CurrentJewelryDic = common::OrderedMap<int>{{"ear", 4}};
    // The snapshot lives inside the record it copies from, so the values have to be in place
    // before this call.
    start.lastSeriesData->TakeFrom(start);
    EXPECT_TRUE(start.lastSeriesData->isSet);
    EXPECT_EQ(start.lastSeriesData->seriesStartRace, 3);

    // The copy carries the snapshot along; each change below makes the record differ from it, with
    // longer lists, a missing list and other values.
    StoryData later = start;
    later.variables(std::vector<SerializedVariable>{{"Hp", "9", "Quillon.IntegerVariable"},
                                                    {"New", "1", "Quillon.IntegerVariable"}});
    later.characterDatas.emplace();
    later.currentCloth = 7, later.currentHair = 7, later.currentRace = 7, later.currentJewelry = 7;
    later.avalibleCloth = {1, 7}, later.avalibleHair.reset(), later.avalibleJewelry = {};
    later.CurrentJewelryDic = common::OrderedMap<int>{{"ear", 7}, {"neck", 7}};
    later.musicID = "kept";

    later.lastSeriesData->RestoreTo(later);
    // musicID is not part of the snapshot, so the later value must survive. Comparing the whole
    // JSON also catches a member that restore changed by mistake.
    StoryData expected = start;
    expected.musicID = "kept";
    EXPECT_EQ(common::DumpCompact(common::WriteJson(later)), common::DumpCompact(common::WriteJson(expected)));
}
