/*
 * Checks name/value/type entries in an optional list, first on local lists and then on the list of
 * the running story. SetValue and GetOrCreate share one lookup rule: a found entry is reused, and
 * a missing one is added. The second test goes from no story to a bound one, so its steps depend
 * on their order.
 */
#include "player/records/SerializedVariable.h"

#include "engine/Host.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "support/CurrentStory.h"
#include "support/TestGlobals.h"

#include <gtest/gtest.h>

class SerializedVariableTest : public RecordTest {};

TEST_F(SerializedVariableTest, SetValueChangesOnlyTheValueOfAnExistingVariable) {
    SerializedVariable::List list = std::vector<SerializedVariable>{{"Room", "1", "StringVariable"}};
    // The call passes another type name, yet the entry keeps "StringVariable"; only the value
    // moves from 1 to 2.
    SerializedVariable::SetValue("Room", "2", "Quillon.StringVariable", &list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front(), SerializedVariable("Room", "2", "StringVariable"));
    EXPECT_EQ(list->front().ToString(), "Variable name:Room:2 TypeOf StringVariable");

    // GetOrCreate returns a found entry unchanged and matches names exactly.
    EXPECT_EQ(SerializedVariable::GetOrCreate("Room", "9", "x", &list)->value, "2");
    // "room" differs from "Room" in case alone, so it counts as missing and the list grows from 1
    // to 2.
    SerializedVariable::GetOrCreate("room", "9", "Quillon.StringVariable", &list);
    EXPECT_EQ(list->size(), 2u);

    SerializedVariable::List empty;
    // The optional holds no list yet, so the write has to create one before it can append.
    SerializedVariable::SetValue("Hp", "1", "Quillon.IntegerVariable", &empty);
    EXPECT_EQ(empty->front(), SerializedVariable("Hp", "1", "Quillon.IntegerVariable"));
}

TEST_F(SerializedVariableTest, TheRunningStoryListIsUsedWhenOneRuns) {
    // Without a story a lookup gives null, and the write below is only logged.
    EXPECT_EQ(SerializedVariable::GetOrCreate("Hp", "1", "Quillon.IntegerVariable", Story::RunningVariables()),
              nullptr);
    SerializedVariable::SetValue("Hp", "1", "Quillon.IntegerVariable", Story::RunningVariables());
    EXPECT_TRUE(log.Mentions("No story is running: variable Hp"));

    engine::Host host;
    StoryData* data = BindCurrentStory().HeroData();
    ASSERT_NE(data, nullptr);
    SerializedVariable::SetValue("Hp", "5", "Quillon.IntegerVariable", Story::RunningVariables());
    EXPECT_TRUE(data->ContainVarialble("Hp"));
    EXPECT_EQ(data->VariablesForSaving()->front().value, "5");
}
