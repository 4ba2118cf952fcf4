/*
 * Drives the restart panel through the shipped menu: open QY, press Restart, choose the episode or
 * the season, then answer the dialog. Both StoryReboot events are recorded in one list, so a test
 * can tell which restart was raised, for which story and in what order.
 */
#include "shell/menu/Reboot.h"

#include "shell/menu/MenuFixture.h"
#include "story/runtime/episode/StoryReboot.h"

class RebootTest : public MenuFixture {
protected:
    RebootTest() {
        StoryReboot::EpisodeReboot.Subscribe([this](const std::string& key) { restarts.push_back("episode " + key); });
        StoryReboot::SeasonReboot.Subscribe([this](const std::string& key) { restarts.push_back("season " + key); });
    }
    // Opens QY's preview and its restart panel.
    void OpenPanel() {
        LoadMenu();
        ASSERT_TRUE(Press("Quiet Years"));
        ASSERT_TRUE(Press("Restart", 2));
    }
    static Reboot& Panel() { return *engine::Host::Current().Find<Reboot>(true); }

    std::vector<std::string> restarts;
};

TEST_F(RebootTest, TheEpisodeRestartIsOfferedOnlyWhileTheNextEpisodeIsReleased) {
    struct Case {
        int released, progress;
        bool offered;
    };
    // The next episode is progress + 1: with 5 released, progress 4 leaves episode 5 to restart,
    // while progress 5 would need a sixth.
    for (const Case& c : {Case{5, 4, true}, Case{5, 5, false}, Case{1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.released << " released, progress " << c.progress);
        // This is the shared asset, so the menu that OpenPanel loads next sees the change.
        QY()->releasedEpisodeCount = c.released;
        Record().SetProgress(c.progress);
        OpenPanel();
        ASSERT_NE(Shown("Restart episode"), nullptr) << Frame();
        EXPECT_EQ(Shown("Restart episode")->usable, c.offered);
        // A label that is not offered is dimmed to an alpha of 140/255, about 0.55.
        EXPECT_FLOAT_EQ(Panel().EpisodeText->colour.a, c.offered ? 1.0f : 140.0f / 255.0f);
        EXPECT_TRUE(Shown("Restart season")->usable);
        EXPECT_EQ(Shown("Play"), nullptr) << "the panel stands in for the preview's content";
    }
}

TEST_F(RebootTest, EachRestartAsksFirstAndShowsThePreviewAgainEitherWay) {
    OpenPanel();
    ASSERT_TRUE(Press("Restart episode", 2));
    ASSERT_TRUE(DialogShows("EpisodeRebootText")) << Frame();
    EXPECT_FALSE(OpenDialog()->Backgroung->IsActiveAndEnabled()) << "asked without the backdrop";
    ASSERT_TRUE(Press("Cancel", 2));
    EXPECT_TRUE(restarts.empty());
    EXPECT_NE(Shown("Play"), nullptr) << Frame();

    // Cancel closed the panel along with the dialog, so it has to be opened again.
    ASSERT_TRUE(Press("Restart", 2));
    ASSERT_TRUE(Press("Restart episode", 2));
    ASSERT_TRUE(Press("OK", 2));
    EXPECT_EQ(restarts, std::vector<std::string>{"episode QY_Cover"});
    EXPECT_NE(Shown("Play"), nullptr);

    ASSERT_TRUE(Press("Restart", 2));
    ASSERT_TRUE(Press("Restart season", 2));
    ASSERT_TRUE(DialogShows("SeasonRebootText"));
    EXPECT_FALSE(OpenDialog()->Backgroung->IsActiveAndEnabled());
    ASSERT_TRUE(Press("OK", 2));
    EXPECT_EQ(restarts, (std::vector<std::string>{"episode QY_Cover", "season QY_Cover"}));
    EXPECT_NE(Shown("Play"), nullptr);
    EXPECT_EQ(OpenDialog(), nullptr);
}
