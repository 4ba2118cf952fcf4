/*
 * Checks how CharacterData's static calls look up, create and change entries in a story's
 * character list. SetUp binds a current story and keeps its playthrough in data, so a call made
 * through Story::RunningCharacters() can be checked by looking into data->characterDatas. The
 * tests separate calls that add a missing entry from those that only look. The last steps take
 * away first the list and then the story itself.
 */
#include "player/records/CharacterData.h"

#include "common/Service.h"
#include "engine/Host.h"
#include "player/records/StoryData.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/Story.h"
#include "support/CurrentStory.h"
#include "support/TestGlobals.h"

#include <gtest/gtest.h>

using DrawElements = CharacterData::DrawElements;
using Layer = CharacterData::CharacterElementsIndex;

class CharacterDataTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        // A null playthrough stops the set-up here, because the test bodies use data without
        // checking it.
        data = BindCurrentStory().HeroData();
        ASSERT_NE(data, nullptr);
    }
    engine::Host host;
    StoryData* data = nullptr; // the bound story's playthrough; no other story record is made here
};

TEST_F(CharacterDataTest, AskingAboutAnUnknownCharacterCreatesAClosedEntry) {
    // The question itself adds the entry, so the list grows from empty to one although the answer
    // is false. Opening the character later must find that same entry, which is why the size is
    // still one at the end.
    EXPECT_FALSE(CharacterData::IsCharacterOpened("npc", Story::RunningCharacters()));
    ASSERT_EQ(data->characterDatas->size(), 1u);
    const CharacterData& entry = data->characterDatas->front();
    EXPECT_EQ(entry.id, "npc");
    EXPECT_FALSE(entry.characterName);
    EXPECT_EQ(entry.drawElements, static_cast<int>(DrawElements::NONE));
    EXPECT_FALSE(entry.isOpened);

    CharacterData::OpenCharacter("npc", Story::RunningCharacters());
    EXPECT_TRUE(CharacterData::IsCharacterOpened("npc", Story::RunningCharacters()));
    EXPECT_EQ(data->characterDatas->size(), 1u);
}

TEST_F(CharacterDataTest, SetValueForAnExistingIdChangesNothing) {
    CharacterData::List list;
    CharacterData::SetValue("npc", "Bob", "coat", "bun", "none", 1, 6, &list);
    // This is a copy and not a reference: after the second SetValue the stored entry is compared
    // with the state it had before that call.
    const CharacterData first = list->front();
    EXPECT_TRUE(first.isOpened);
    EXPECT_EQ(first.characterName, "Bob");
    EXPECT_EQ(first.tempHairRef, "bun");
    EXPECT_EQ(first.characterElementsIndex, 6);

    // Every argument except the id differs from the first call, so a single overwritten member
    // would break the equality below.
    CharacterData::SetValue("npc", "Other", "x", "y", "z", 2, 0, &list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front(), first);
    // The running story's list.
    CharacterData::SetValue("hero", std::nullopt, "none", "none", "none", 0, 0, Story::RunningCharacters());
    EXPECT_EQ(data->characterDatas->front().id, "hero");
}

TEST_F(CharacterDataTest, NamesPortraitsAndLooks) {
    EXPECT_FALSE(CharacterData::GetName("npc", Story::RunningCharacters()));
    EXPECT_TRUE(data->characterDatas->empty()); // GetName creates nothing
    CharacterData::SetName("npc", "Ann", Story::RunningCharacters());
    CharacterData::SetPortrait("npc", "ann_happy", Story::RunningCharacters());
    CharacterData::SetTempClothRef("npc", "coat", Story::RunningCharacters());
    CharacterData::SetTempHairRef("npc", "none", Story::RunningCharacters());
    // An empty reference is kept as empty text, not as a missing value, and "none" above is
    // likewise stored as plain text.
    CharacterData::SetTempAccessoryRef("npc", std::string(), Story::RunningCharacters());
    // The entry stores enum values as integers: FALSE is 2, while TRUE is 1 and NONE is the value
    // of a new entry.
    CharacterData::SetDrawElements("npc", DrawElements::FALSE, Layer::FrontLayer, Story::RunningCharacters());
    EXPECT_EQ(CharacterData::GetName("npc", Story::RunningCharacters()), "Ann");
    const CharacterData& entry = data->characterDatas->front();
    EXPECT_EQ(entry.Portrait, "ann_happy");
    EXPECT_EQ(entry.tempClothRef, "coat");
    EXPECT_EQ(entry.tempHairRef, "none");
    EXPECT_EQ(entry.tempAccessoryRef, "");
    EXPECT_EQ(entry.drawElements, 2);
    EXPECT_EQ(entry.characterElementsIndex, 6);
}

TEST_F(CharacterDataTest, NullListIsCreatedAndNoStoryIsHarmless) {
    // The list is an optional, so this leaves no list at all rather than an empty one; opening a
    // character has to create the list before it adds the entry.
    data->characterDatas.reset();
    CharacterData::OpenCharacter("npc", Story::RunningCharacters());
    EXPECT_EQ(data->characterDatas->size(), 1u);

    Service<StoriesService>::Set(nullptr); // no story is current: the story object binds nothing
    EXPECT_EQ(CharacterData::GetOrCreate("npc", Story::RunningCharacters()), nullptr);
    EXPECT_FALSE(CharacterData::IsCharacterOpened("npc", Story::RunningCharacters()));
    EXPECT_FALSE(CharacterData::GetName("npc", Story::RunningCharacters()));
    CharacterData::SetName("npc", "Ann", Story::RunningCharacters());
    CharacterData::SetDrawElements("npc", DrawElements::TRUE, Layer::BackLayer, Story::RunningCharacters());
    EXPECT_TRUE(log.Mentions("No story is running: character npc"));
}

TEST_F(CharacterDataTest, ConstructorTakesClothAccessoryHairInThatOrder) {
    // The three looks are all text, so swapped arguments would still compile. SetValue differs
    // from this order: it takes the hair as its fourth argument, before the accessory.
    CharacterData made("npc", "Bob", DrawElements::TRUE, "cloth", "acc", "hair", true);
    EXPECT_EQ(made.tempClothRef, "cloth");
    EXPECT_EQ(made.tempAccessoryRef, "acc");
    EXPECT_EQ(made.tempHairRef, "hair");
    EXPECT_EQ(made.drawElements, 1);
    EXPECT_FALSE(made.Portrait);
}
