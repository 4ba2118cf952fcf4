/*
 * Follows a story from its card in the shipped menu to its preview, and on to the episode, the
 * wardrobe or the energy shop. The tests put values into QY's definition and the player record,
 * then read the visible controls or the preview component itself. When the preview is already
 * open, a change to the record is followed by LoadPreview or a restart event, which draws it
 * again. What leaves the menu is read from the static fields of CoverSave and WardrobeSettings.
 */
#include "shell/menu/StoryPreview.h"

#include <optional>

#include "common/Service.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "player/CoverSave.h"
#include "shell/menu/EpisodeLoader.h"
#include "shell/menu/MenuFixture.h"
#include "shell/shop/ShopScreen.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/WardrobeSettings.h"
#include "story/runtime/episode/StoryReboot.h"

using engine::ViewElement;

class StoryPreviewTest : public MenuFixture {
protected:
    // Opens QY's preview from its card in the shipped menu.
    void OpenQY() {
        LoadMenu();
        ASSERT_TRUE(Press("Quiet Years"));
    }
    // Both nullopt and an empty string can be stored, and the tests expect each to count as no
    // saved position.
    static void SaveAt(const std::optional<std::string>& block) { Record().Story()->savedBlock = block; }
    // Appends without looking for an existing entry, so calling it twice with one name leaves two.
    // The value is text even for an integer variable.
    static void SaveVariable(const std::string& name, const std::string& value) {
        Record().Story()->variables()->push_back({name, value, "Quillon.IntegerVariable"});
    }
    // The shown row of values under the preview's variables, in order.
    std::vector<std::string> VariableTexts() const {
        std::vector<std::string> texts;
        // Inactive children are passed over and an active row without a UiText adds nothing, so
        // the result can be shorter than the container's child list.
        for (const auto& row : Preview().variableContainer->Children())
            if (row->IsActive())
                if (auto* text = row->FindInChildren<engine::UiText>()) texts.push_back(text->Text());
        return texts;
    }
};

TEST_F(StoryPreviewTest, TheMenuShowsACardPerStoryAndItsPreviewSlidesIn) {
    LoadMenu();
    ASSERT_NE(Shown("Quiet Years"), nullptr) << Frame();
    // The same words appear on the card and in the preview, so the element's kind tells them
    // apart: Button for the card, Text once the preview has replaced the list.
    EXPECT_EQ(Shown("Quiet Years")->kind, ViewElement::Kind::Button);
    EXPECT_NE(Shown("A small town, an old house and a letter nobody expected."), nullptr);
    EXPECT_EQ(StoryPreview::GetCover(), nullptr) << "a menu starts without a current story";
    EXPECT_EQ(Shown("Play"), nullptr) << "the preview is not open yet";

    ASSERT_TRUE(Press("Quiet Years"));
    // The list slid out and was hidden; the preview shows QY at its first episode.
    EXPECT_EQ(Shown("Quiet Years")->kind, ViewElement::Kind::Text) << Frame();
    EXPECT_NE(Shown("1 Season 1 Episode"), nullptr) << Frame();
    EXPECT_NE(Shown("2 / 10"), nullptr) << "the released episodes";
    EXPECT_NE(Shown("A letter arrives for someone who left the town years ago."), nullptr);
    EXPECT_TRUE(Shown("Play")->usable);
    EXPECT_FALSE(Shown("Wardrobe")->usable) << "a story never played has no wardrobe yet";
    EXPECT_EQ(Preview().storyCover->sprite->name, "qy_card");
    EXPECT_EQ(Preview().storyTitleCover->sprite->name, "qy_title");

    const auto cover = StoryPreview::GetCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->name, "QY_Cover");
    EXPECT_EQ(cover->ScenePrefix, "QY");
    EXPECT_EQ(cover->WardrobeID, "QY_Wardrobe");
    // CurrentCover is the opened definition itself, compared by pointer, while GetCover gives a
    // separate object that describes it.
    EXPECT_EQ(StoryPreview::CurrentCover, QY());

    // Back brings the list in again.
    ASSERT_TRUE(Press("Back"));
    EXPECT_EQ(Shown("Quiet Years")->kind, ViewElement::Kind::Button) << Frame();
    EXPECT_EQ(Shown("Play"), nullptr);
}

// One row of the Play table. Release decides first: the next episode, progress + 1, must not
// exceed released. A saved position then lets the player in without energy, and energy counts only
// when there is no such position.
struct PlayCase {
    const char* name;
    int released, progress;
    std::optional<std::string> savedBlock;
    int energy;
    const char* label; // what the Play button reads
    bool usable;
    const char* scene; // the episode asked of the loading screen; null: nothing happens
    bool noHearts;
};

class PlayTableTest : public StoryPreviewTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTableTest, PlayFollowsReleaseProgressSavePointAndEnergy) {
    const auto& c = GetParam();
    // Definition, record and energy are set before the menu opens, so the first drawing of the
    // preview already reflects the case.
    QY()->releasedEpisodeCount = c.released;
    Record().SetProgress(c.progress);
    SaveAt(c.savedBlock);
    Player::Instance().SetEnergy(c.energy);
    OpenQY();

    const auto* play = Shown(c.label);
    ASSERT_NE(play, nullptr) << Frame();
    EXPECT_EQ(play->kind, ViewElement::Kind::Button);
    EXPECT_EQ(play->usable, c.usable);

    // Straight through the operation, as a button bound to it would even when it is disabled.
    Preview().LoadEpisode();
    StepFrames(1);
    // Scene is the prefix followed by the unpadded episode number, and Cover is the prefix alone:
    // progress 10 asks for QY11 with cover QY. Both stay empty when no episode is asked for.
    EXPECT_EQ(CoverSave::Scene, c.scene ? c.scene : "");
    EXPECT_EQ(CoverSave::Cover, c.scene ? "QY" : "");
    EXPECT_EQ(DialogShows("NoHearts"), c.noHearts);
    EXPECT_EQ(Player::Instance().Energy(), c.energy) << "the episode spends the energy, not the menu";
}

// The last argument names each test after its row, so the names must be unique and usable in an
// identifier. The row with energy -1 matters because a check for exactly zero would let it
// through.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTableTest,
    testing::Values(PlayCase{"NextReleased", 5, 4, std::nullopt, 2, "Play", true, "QY5", false},
                    PlayCase{"NextNotReleased", 5, 5, std::nullopt, 2, "Coming soon", false, nullptr, false},
                    PlayCase{"NotReleasedEvenWithASave", 3, 3, "Start", 2, "Coming soon", false, nullptr, false},
                    PlayCase{"NoSaveNoEnergy", 3, 2, std::nullopt, 0, "Play", true, nullptr, true},
                    PlayCase{"EmptySaveNoEnergy", 3, 2, "", 0, "Play", true, nullptr, true},
                    PlayCase{"NegativeEnergy", 3, 0, std::nullopt, -1, "Play", true, nullptr, true},
                    PlayCase{"SavedPositionNoEnergy", 3, 2, "Start", 0, "Play", true, "QY3", false},
                    PlayCase{"TwoDigitEpisode", 12, 10, std::nullopt, 1, "Play", true, "QY11", false}),
    [](const testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

TEST_F(StoryPreviewTest, NoHeartsOffersTheEnergyShopOrBack) {
    Player::Instance().SetEnergy(0);
    OpenQY();
    auto& shop = host.CreateObject("Shop");
    shop.Add<ShopScreen>();
    // Starts hidden, so it can become active only through the dialog's Shop button.
    shop.Activate(false);

    ASSERT_TRUE(Press("Play", 2));
    ASSERT_TRUE(DialogShows("NoHearts")) << Frame();
    ASSERT_TRUE(Press("Shop", 2));
    EXPECT_TRUE(shop.IsActive());
    EXPECT_EQ(OpenDialog(), nullptr);

    shop.Activate(false);
    ASSERT_TRUE(Press("Play", 2));
    // This reaches the dialog's Back and not the preview's, because Press tries the numbered
    // controls first and the topmost dialog's come first among them.
    ASSERT_TRUE(Press("Back", 2));
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(shop.IsActive());
    EXPECT_TRUE(CoverSave::Scene.empty());
}

TEST_F(StoryPreviewTest, AnUnknownStoryIdLeavesThePreviewAndTheCurrentStoryAsTheyWere) {
    LoadMenu();
    Preview().LoadPreview("NO_Cover");
    // Long enough for a slide to finish, had one wrongly begun, before the test looks for Play.
    StepFrames(30);
    EXPECT_TRUE(log.Contains("The story list has no story NO_Cover; the preview is not opened"));
    EXPECT_EQ(Shown("Play"), nullptr) << "the preview did not slide in";
    EXPECT_EQ(StoryPreview::CurrentCover, nullptr);
    EXPECT_EQ(StoryPreview::GetCover(), nullptr);
    Preview().LoadEpisode(); // no story: logged, nothing asked
    Preview().LoadWardrobe();
    EXPECT_TRUE(CoverSave::Scene.empty());

    ASSERT_TRUE(Press("Quiet Years"));
    Preview().LoadPreview("qy_cover"); // names match exactly
    EXPECT_EQ(StoryPreview::GetCover()->name, "QY_Cover");
    EXPECT_EQ(StoryPreview::CurrentCover, QY());
}

TEST_F(StoryPreviewTest, TheDescriptionIsReadOnlyWhereTheStoryHasOne) {
    // Progress acts as a zero-based position in the descriptions: 0 and 1 find a text, 2 lies past
    // the end and -1 before the start, and those two give an empty text instead of a failure.
    QY()->releasedEpisodeCount = 3;
    Record().SetProgress(2); // descriptions for the first two of the three episodes
    OpenQY();
    EXPECT_NE(Shown("1 Season 3 Episode"), nullptr) << Frame();
    EXPECT_EQ(Preview().description->Text(), "");

    Record().SetProgress(-1); // a damaged record
    Preview().LoadPreview("QY_Cover");
    EXPECT_EQ(Preview().description->Text(), "");

    Record().SetProgress(0);
    Preview().LoadPreview("QY_Cover");
    EXPECT_EQ(Preview().description->Text(), "A letter arrives for someone who left the town years ago.");

    Record().SetProgress(1);
    Preview().LoadPreview("QY_Cover");
    EXPECT_EQ(Preview().description->Text(), "The stranger comes back, and the town starts to talk.");
}

TEST_F(StoryPreviewTest, VariableRowsShowTheSavedValuesWhateverTheirCase) {
    SaveVariable("LOVE", "7");
    OpenQY();
    EXPECT_EQ(VariableTexts(), std::vector<std::string>{"7"});
    // VariableTexts sees only the number; the frame also shows that the 7 stands directly under
    // the heart picture.
    EXPECT_NE(Frame().find("(picture heart)\n  7\n"), std::string::npos) << Frame();

    // Opening again rebuilds the rows rather than adding to them; a story without the variable keeps
    // the row's template text.
    Record().Story()->variables()->clear();
    Preview().LoadPreview("QY_Cover");
    StepFrames(1);
    EXPECT_EQ(VariableTexts(), std::vector<std::string>{"0"});
    // Clears the rows without building new ones, unlike LoadPreview.
    Preview().ResetVariables();
    StepFrames(1);
    EXPECT_TRUE(VariableTexts().empty());
}

TEST_F(StoryPreviewTest, TheWardrobeOpensOnceTheStoryHasBeenStarted) {
    struct Case {
        std::optional<std::string> savedBlock;
        int progress;
        bool open;
    };
    // Either a non-empty saved block or a progress above 0 opens the wardrobe. An empty block
    // counts as none, so the second case stays closed.
    for (const Case& c :
         {Case{std::nullopt, 0, false}, Case{"", 0, false}, Case{"Start", 0, true}, Case{std::nullopt, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "saved " << c.savedBlock.value_or("(none)") << ", progress " << c.progress);
        SaveAt(c.savedBlock);
        Record().SetProgress(c.progress);
        // The field is static and an open case fills it, so without this the "menuNew" left by the
        // third case would satisfy the fourth even if LoadWardrobe did nothing.
        WardrobeSettings::BackScene.clear();
        // The menu is opened when it is not yet the active scene; after that LoadPreview draws the
        // open preview again from the record just changed.
        if (host.ActiveSceneName() != "menuNew") OpenQY();
        else Preview().LoadPreview("QY_Cover");
        EXPECT_EQ(Shown("Wardrobe")->usable, c.open);
        Preview().LoadWardrobe();
        EXPECT_EQ(WardrobeSettings::BackScene, c.open ? "menuNew" : "");
    }
}

TEST_F(StoryPreviewTest, OpeningAnotherStoryReplacesTheCurrentStory) {
    LoadMenu();
    auto second = std::make_shared<Cover>(*QY());
    second->name = "ZZ_Cover";
    second->scenePrefix = "ZZ";
    second->wardrobeID = "ZZ_Wardrobe";
    second->storyID = 1;
    second->releasedEpisodeCount = 2;
    // The first letter of this member's name is a Cyrillic one, so the name typed with a Latin c
    // does not match. The story joins the list after it woke, so the test opens it by name and not
    // through a card.
    Preview().сovers->_covers.push_back(second);
    Player::GetOrCreatePurchasedItems("ZZ_Cover").SetProgress(1);

    Preview().LoadPreview("QY_Cover");
    // Held across the next LoadPreview and checked afterwards, so opening a story must put a new
    // object in place rather than overwrite this one.
    const auto first = StoryPreview::GetCover();
    Preview().LoadPreview("ZZ_Cover");
    const auto now = StoryPreview::GetCover();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(first->name, "QY_Cover") << "a reader holding the old story keeps it whole";
    EXPECT_EQ(now->name, "ZZ_Cover");
    EXPECT_EQ(now->StoryID, 1);
    EXPECT_EQ(StoryPreview::CurrentCover, second);
    EXPECT_EQ(Preview().episodeNumber->Text(), "1 Season 2 Episode");

    Preview().LoadEpisode();
    // Progress 1 makes the next episode 2, and the prefix now comes from the second story, hence
    // ZZ2.
    EXPECT_EQ(CoverSave::Scene, "ZZ2");
    EXPECT_EQ(CoverSave::Cover, "ZZ");
}

TEST_F(StoryPreviewTest, EachMenuStartsWithAFreshStoriesService) {
    OpenQY();
    // Holding the old service keeps it alive through the reload. It can still be read afterwards,
    // and its address cannot be reused, so the pointer comparison below is reliable.
    const auto held = Service<StoriesService>::Get();
    ASSERT_NE(held->CurrentCover, nullptr);

    LoadMenu();
    EXPECT_EQ(held->CurrentCover->name, "QY_Cover") << "the old service is replaced, not emptied";
    ASSERT_TRUE(Press("Quiet Years"));
    EXPECT_NE(Service<StoriesService>::Get(), held);
    EXPECT_EQ(StoryPreview::GetCover()->name, "QY_Cover");
    EXPECT_EQ(StoryPreview::CurrentCover, QY()) << "the opened definition outlives the menu";
}

TEST_F(StoryPreviewTest, RestartsRedrawTheOpenPreview) {
    QY()->releasedEpisodeCount = 3;
    Record().SetProgress(2);
    OpenQY();
    EXPECT_EQ(Preview().episodeNumber->Text(), "1 Season 3 Episode");

    // With 3 released, progress 3 makes the next episode 4, which is not out yet, so both the
    // number and the button's text must change when the event is raised.
    Record().SetProgress(3);
    StoryReboot::EpisodeReboot.Raise("QY_Cover");
    EXPECT_EQ(Preview().episodeNumber->Text(), "1 Season 4 Episode");
    EXPECT_EQ(Preview().buttonText->Text(), "Coming soon");

    Record().SetProgress(0);
    SaveAt(std::nullopt);
    StoryReboot::SeasonReboot.Raise("QY_Cover");
    EXPECT_EQ(Preview().episodeNumber->Text(), "1 Season 1 Episode");
    EXPECT_TRUE(Shown("Play")->usable);
    EXPECT_FALSE(Shown("Wardrobe")->usable) << "a season restarted from the start closes the wardrobe again";

    // A preview that is gone no longer listens.
    Preview().GetObject().Destroy();
    StepFrames(1);
    StoryReboot::EpisodeReboot.Raise("QY_Cover");
    StoryReboot::SeasonReboot.Raise("QY_Cover");
    // A count of zero shows that the destroyed preview has dropped its subscription.
    EXPECT_EQ(StoryReboot::EpisodeReboot.Count(), 0u);
}

TEST_F(StoryPreviewTest, TheDescriptionSlideMovesThePreviewOverTheFirstWindow) {
    OpenQY();
    auto& preview = Preview();
    auto& rect = *preview.GetObject().Get<engine::UiRect>();
    // The first window is taken to be the first child of the preview's parent, so this test
    // depends on the order of siblings in the menu scene.
    auto& first = *preview.GetObject().Parent()->Children().front()->Get<engine::UiRect>();
    rect.anchoredPosition.x = 600;
    preview.GetObject().Activate(false);
    preview.GetObject().Activate(true); // the resting place is taken when it is shown
    EXPECT_FLOAT_EQ(preview._oldPos, 600);

    // Both rects move left by the resting offset of 600: the preview from 600 to 0 and the first
    // window from 0 to -600.
    preview.OpenAnim();
    StepFrames(30);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(first.anchoredPosition.x, -600);

    preview.CloseAnim();
    // No frame has run since CloseAnim, so the window has not moved yet.
    EXPECT_FLOAT_EQ(first.anchoredPosition.x, -600);
    // Open and close follow each other with no frame between. If an earlier slide kept running it
    // would pull against the last one, and the rects might not end at 600 and 0.
    preview.OpenAnim(); // before the close ends: the latest slide wins
    preview.CloseAnim();
    StepFrames(30);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 600);
    EXPECT_FLOAT_EQ(first.anchoredPosition.x, 0);
}
