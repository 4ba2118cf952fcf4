/*
 * Checks how the current story is set and replaced through the registered StoriesService. With no
 * service, or with a new one, the lookups give null. Setting a definition publishes a new cover
 * record and makes the player's purchase record under the definition's name.
 */
#include "story/assets/current/StoriesService.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "player/Player.h"
#include "shell/menu/StoryPreview.h"
#include "support/EngineTest.h"

namespace {

Cover Definition(std::string name, int storyID, std::string prefix) {
    Cover c;
    c.name = std::move(name);
    c.storyID = storyID;
    c.scenePrefix = std::move(prefix);
    // The wardrobe id follows from the prefix: "QY" gives "QY_Wardrobe".
    c.wardrobeID = c.scenePrefix + "_Wardrobe";
    return c;
}

class StoriesServiceTest : public EngineTest {};

TEST_F(StoriesServiceTest, NoCurrentStoryUntilOneIsSet) {
    EXPECT_EQ(StoryPreview::GetCover(), nullptr) << "no service at all";
    EXPECT_EQ(StoriesService::GetStoryData(), nullptr);
    Service<StoriesService>::Set(std::make_shared<StoriesService>());
    EXPECT_EQ(StoryPreview::GetCover(), nullptr) << "a fresh service";
    EXPECT_EQ(StoriesService::GetStoryData(), nullptr);
    // The two lookups above must not create a record as a side effect.
    EXPECT_FALSE(Player::PlayerData().Stories->count("QY_Cover")) << "nothing is made while no story is current";
}

TEST_F(StoriesServiceTest, SettingADefinitionReplacesTheCurrentStory) {
    auto service = std::make_shared<StoriesService>();
    Service<StoriesService>::Set(service);
    service->SetCurrentCover(Definition("QY_Cover", 0, "QY"));
    // Held across the second SetCurrentCover call, so the last check can tell a replaced record
    // from one changed in place.
    const auto first = StoryPreview::GetCover();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "QY_Cover");
    EXPECT_EQ(ToName(static_cast<EStoryName>(first->StoryID)), "QY");
    EXPECT_EQ(first->ScenePrefix, "QY");
    EXPECT_EQ(first->WardrobeID, "QY_Wardrobe");
    ASSERT_NE(StoriesService::GetStoryData(), nullptr);
    EXPECT_TRUE(Player::PlayerData().Stories->count("QY_Cover")) << "the record keyed by the definition's name";

    service->SetCurrentCover(Definition("JV_Cover", 1, "JV"));
    EXPECT_EQ(StoryPreview::GetCover()->name, "JV_Cover");
    EXPECT_EQ(first->name, "QY_Cover") << "the earlier record is dropped, not changed";
}

} // namespace
