/*
 * Pins how a cover turns an episode progress into a loading picture or template name: an index
 * outside the list is moved to its nearest end, and an empty list gives the plain cover picture or
 * an empty string.
 */
#include "shell/loading/LoadCover.h"

#include <gtest/gtest.h>

namespace {
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}
} // namespace

TEST(LoadCoverTest, PerEpisodePictureIsClampedToTheList) {
    LoadCover cover;
    cover.loadingScreenCover = Picture("cover");
    EXPECT_EQ(cover.GetLoadingSprite(0)->name, "cover"); // no per-episode pictures
    cover.LoadingSpriteScreens = {Picture("ep1"), Picture("ep2"), Picture("ep3")};
    // Three pictures make 0 to 2 the valid indexes, so 3 and 7 both end at ep3, and -1 is raised
    // to 0.
    for (const auto& [progress, shown] : std::vector<std::pair<int, std::string>>{
             {0, "ep1"}, {1, "ep2"}, {2, "ep3"}, {3, "ep3"}, {7, "ep3"}, {-1, "ep1"}})
        EXPECT_EQ(cover.GetLoadingSprite(progress)->name, shown) << "progress " << progress;
}

TEST(LoadCoverTest, PerEpisodeTemplateIsClampedToTheList) {
    LoadCover cover;
    EXPECT_EQ(cover.GetLoadingScreen(3), "");
    cover.LoadingScreens = {"Prefabs/First", "Prefabs/Second"};
    EXPECT_EQ(cover.GetLoadingScreen(0), "Prefabs/First");
    EXPECT_EQ(cover.GetLoadingScreen(5), "Prefabs/Second");
}
