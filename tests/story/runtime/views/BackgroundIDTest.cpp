/*
 * Pins the exact key text built from an episode index, a background and an optional variant, and
 * the case-blind search that keeps a key list free of duplicates.
 */
#include "story/runtime/views/BackgroundID.h"

#include <gtest/gtest.h>

namespace {

TEST(BackgroundIDTest, KeysNameEpisodeIndexBackgroundAndVariant) {
    EXPECT_EQ(BackgroundID::GetBackId("Park", 0), "ep0:Park");
    EXPECT_EQ(BackgroundID::GetBackId("Park", 2), "ep2:Park");
    EXPECT_EQ(BackgroundID::GetBackId("Park", 12), "ep12:Park");
    EXPECT_EQ(BackgroundID::GetBackVariantId("Room", 1, "Mood", "Dark"), "ep1:Room:Mood:Dark");
    EXPECT_EQ(BackgroundID::GetBackVariantId("Room", 1, "Mood", ""), "ep1:Room:Mood:");
}

TEST(BackgroundIDTest, KeysAreAddedOnceIgnoringCase) {
    std::vector<std::string> keys{"EP0:park"};
    EXPECT_TRUE(BackgroundID::Contains(keys, "ep0:Park"));
    // A key differing just in case is refused, and the list keeps its first spelling.
    EXPECT_FALSE(BackgroundID::AddUnique(keys, "ep0:PARK"));
    EXPECT_TRUE(BackgroundID::AddUnique(keys, "ep1:Park"));
    EXPECT_EQ(keys, (std::vector<std::string>{"EP0:park", "ep1:Park"}));
    EXPECT_FALSE(BackgroundID::Contains(keys, "ep0:Parks"));
}

} // namespace
