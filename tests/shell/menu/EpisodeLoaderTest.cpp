/*
 * Exercises EpisodeLoader by itself in a bare menuNew scene, reading the outcome from the log,
 * CoverSave::Scene, the season restart event or the open dialog.
 */
#include "shell/menu/EpisodeLoader.h"

#include "player/CoverSave.h"
#include "shell/menu/MenuFixture.h"
#include "shell/shop/ShopScreen.h"
#include "story/runtime/episode/StoryReboot.h"

// The loader on its own: the preview's Play table is in StoryPreviewTest.
class EpisodeLoaderTest : public MenuFixture {
protected:
    EpisodeLoaderTest() {
        host.CreateScene("menuNew");
        loader = &host.CreateObject("Loader").Add<EpisodeLoader>();
    }
    EpisodeLoader* loader = nullptr;
};

TEST_F(EpisodeLoaderTest, WithoutASceneChangeTheEpisodeIsNotAskedFor) {
    loader->Load(*QY());
    EXPECT_TRUE(log.Contains("sd.savedBlock == null"));
    EXPECT_TRUE(log.Contains("The episode loader has no scene change; the episode is not loaded"));
    EXPECT_TRUE(CoverSave::Scene.empty());
}

TEST_F(EpisodeLoaderTest, TheShopOpensWhereThereIsOneAndTheSeasonRestartGoesToTheRestarts) {
    EpisodeLoader::OpenShop();
    EXPECT_TRUE(log.Contains("There is no shop panel to open on its Energy tab"));

    auto& shop = host.CreateObject("Shop");
    shop.Add<ShopScreen>();
    shop.Activate(false);
    // The panel is inactive by now, so OpenShop has to find it among hidden objects before it can
    // activate it.
    EpisodeLoader::OpenShop();
    EXPECT_TRUE(shop.IsActive());

    std::string season;
    StoryReboot::SeasonReboot.Subscribe([&](const std::string& key) { season = key; });
    loader->Reboot(*QY());
    EXPECT_EQ(season, "QY_Cover");
}

TEST_F(EpisodeLoaderTest, AStoryRecordWithoutSlotsCountsAsNoSavedPosition) {
    // With no slots there is no saved block to read. Zero energy makes that visible: a saved
    // position would let the episode load, while none brings up the NoHearts dialog.
    Record().GetSlots().reset();
    Player::Instance().SetEnergy(0);
    loader->Load(*QY());
    StepFrames(1);
    EXPECT_TRUE(DialogShows("NoHearts"));
}
