/*
 * Drives EpisodeLoader by itself in a bare menu scene and checks what it reports or shows when a
 * part it depends on is absent: the scene change, the shop panel or the saved slots.
 */
#include "shell/EpisodeLoader.h"

#include "shell/CoverSave.h"
#include "shell/MenuFixture.h"
#include "shell/MenuSeams.h"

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
    // The scene name is still empty, which shows that loading stopped before an episode was
    // requested.
    EXPECT_TRUE(CoverSave::Scene.empty());
}

TEST_F(EpisodeLoaderTest, TheShopOpensOnTheEnergyTabAndTheSeasonRestartGoesToTheRestarts) {
    EpisodeLoader::OpenShop();
    EXPECT_TRUE(log.Contains("There is no shop panel in this build; the shop tab Energy stays closed"));

    std::string tab, season;
    // The handlers write to the locals above by reference, so they must not be called after this
    // test returns.
    MenuSeams::OpenShop = [&](const std::string& t) { tab = t; };
    MenuSeams::RebootSeason = [&](const std::string& key) { season = key; };
    EpisodeLoader::OpenShop();
    loader->Reboot(*QY());
    EXPECT_EQ(tab, "Energy");
    EXPECT_EQ(season, "QY_Cover");
}

TEST_F(EpisodeLoaderTest, AStoryRecordWithoutSlotsCountsAsNoSavedPosition) {
    Record().GetSlots().reset();
    // With no energy, a missing position shows itself: starting afresh needs energy, so the
    // NoHearts dialog opens.
    Player::Instance().SetEnergy(0);
    loader->Load(*QY());
    StepFrames(1);
    EXPECT_TRUE(DialogShows("NoHearts"));
}
