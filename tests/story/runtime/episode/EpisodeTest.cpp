/*
 * Plays the episode title card inside a flowchart block and checks its texts, its timing and its
 * effect on the overlay and the save point. The fixture supplies the localized texts, a "Hero"
 * variable and an overlay; a test adds the panel and the tap waiter it wants, then CardBlock runs
 * a block with the card between two traces. The test moves time forward, taps, and uses the
 * journal to see whether the block has passed the card. Panel and waiter have to exist before the
 * block is started.
 */
#include "story/runtime/episode/Episode.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AssetStore.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"
#include "shell/overlay/UIOverlay.h"
#include "shell/startup/GameContent.h"
#include "story/runtime/StoryFlowFixture.h"
#include "story/runtime/episode/EpisodePanel.h"
#include "story/runtime/say/CustomTag.h"

using namespace Quillon;

namespace {

class EpisodeTest : public StoryFlowFixture {
protected:
    EpisodeTest() {
        // The entries are untidy on purpose. The name has a no-break space inside and a blank at
        // its end and must be shown as "The Harbour"; the text has a line break and a variable and
        // must become "Rain at dawn, Mira".
        engine::Localization::SetLanguageEntries(
            "English",
            {{"Episode", "Chapter"}, {"qy1_name", "The\u00A0Harbour "}, {"qy1_text", "Rain\nat dawn, {$Hero}"}});
        flowchart->AddVariable<StringVariable>("Hero", "Mira");
        auto& overlayObject = host.CreateObject("UIOverlay");
        auto& overlay = overlayObject.Add<UIOverlay>();
        overlayContent = &host.CreateObject("Content", &overlayObject);
        overlay.content = overlayContent->GetHandle();
    }

    // The title card as a scene holds it: the panel with its three text lines in a column.
    EpisodePanel& MakePanel() {
        auto& object = host.CreateObject("EpisodePanel");
        auto& panel = object.Add<EpisodePanel>();
        // The tests wait 0.6 s or 0.7 s for a fade to end, so a longer duration here would break
        // them.
        panel.fadeDuration = 0.5f;
        auto text = [&](const char* name) {
            return host.CreateObject(name, &object).Add<engine::UiText>().GetHandle<engine::UiText>();
        };
        panel.numberEpisode = text("Number");
        panel.nameEpisode = text("Name");
        panel.episodeText = text("Text");
        auto& layout = object.Add<engine::UiLayout>();
        // Starts disabled, so that finding it enabled later shows the card switched it on.
        layout.Enable(false);
        panel.group = layout.GetHandle<engine::UiLayout>();
        return panel;
    }
    void MakeWaiter() { host.CreateObject("Tap").Add<WaitUntilMouseClick>(); }

    Episode& CardBlock(int number, const std::string& name = "qy1_name", const std::string& text = "qy1_text") {
        Block& block = flowchart->AddBlock("Start");
        TraceBlock("Unused", {});
        block.AddCommand<TraceCommand>(journal, "before");
        Episode& card = block.AddCommand<Episode>();
        card.EpisodeNumber = number;
        card.EpisodeName = name;
        card.EpisodeText = text;
        block.AddCommand<TraceCommand>(journal, "after");
        // Execution starts here, and the card may ask for the panel at once. `done` counts
        // completed runs of the block, while the returned card stays owned by the block.
        flowchart->ExecuteBlock(&block, 0, [this] { ++done; });
        return card;
    }
    // The empty check comes first because back() needs at least one entry.
    bool Continued() const { return !journal.empty() && journal.back() == "after"; }

    engine::Object* overlayContent = nullptr;
};

TEST_F(EpisodeTest, TheCardShowsTheNumberNameAndTextAndRecordsItselfAsTheSavePoint) {
    EpisodePanel& panel = MakePanel();
    MakeWaiter();
    // One frame lets the panel start, which hides it, before the card is asked for.
    StepFrames(1);
    EXPECT_FALSE(panel.GetObject().IsActiveSelf()) << "inactive and transparent between cards";
    EXPECT_FLOAT_EQ(panel.GetCanvasGroup().Alpha(), 0);

    Episode& card = CardBlock(4);
    StepFrames(1);
    EXPECT_TRUE(panel.GetObject().IsActiveSelf());
    EXPECT_EQ(panel.numberEpisode->Text(), "Chapter IV");
    EXPECT_EQ(panel.nameEpisode->Text(), "The Harbour");
    EXPECT_EQ(panel.episodeText->Text(), "Rain at dawn, Mira") << "one line, variables filled in";
    // The card replaces its own key "qy1_name" with the cleaned, translated name.
    EXPECT_EQ(card.EpisodeName, "The Harbour");
    EXPECT_TRUE(panel.group->IsEnabled());
    EXPECT_FALSE(overlayContent->IsActiveSelf()) << "the overlay is hidden while the card is up";
    EXPECT_EQ(Hero().savedBlock, std::optional<std::string>("Start"));
    // The save point is the card's own command, so resuming there shows the card again.
    EXPECT_EQ(Hero().savedCommand, card.itemId);
    EXPECT_EQ(Saves(), 0) << "the next say line sends the save point";
    EXPECT_FALSE(Continued());
}

TEST_F(EpisodeTest, TheCardTextTakesTheAuthorsOwnTagsBeforeItsVariables) {
    // Tags and variables both use braces, so the order counts. The tags turn the entry into
    // "<i>Rain</i>, {$Hero}", and only then does the variable become "Mira".
    engine::Localization::SetLanguageEntries("English", {{"qy1_text", "{dim}Rain{/dim}, {$Hero}"}});
    auto& dim = host.CreateObject("Tags").Add<CustomTag>();
    dim.tagStartSymbol = "{dim}";
    dim.tagEndSymbol = "{/dim}";
    dim.replaceTagStartWith = "<i>";
    dim.replaceTagEndWith = "</i>";
    EpisodePanel& panel = MakePanel();
    MakeWaiter();
    StepFrames(1);
    CardBlock(1);
    StepFrames(1);
    EXPECT_EQ(panel.episodeText->Text(), "<i>Rain</i>, Mira");
}

TEST_F(EpisodeTest, ATapBeforeThreeSecondsDoesNotCloseTheCardOneAfterFadesItOut) {
    EpisodePanel& panel = MakePanel();
    MakeWaiter();
    StepFrames(1);
    CardBlock(1);
    Advance(0.6);
    EXPECT_FLOAT_EQ(panel.GetCanvasGroup().Alpha(), 1) << "faded in";
    // With the 0.6 s above, the tap comes about 1.6 s after the card was asked for. The card is
    // fully visible by then, but its minimum time is not over.
    Advance(1.0);
    Tap();
    Advance(1.0);
    EXPECT_TRUE(panel.GetObject().IsActiveSelf()) << "the 3-second minimum holds";
    EXPECT_FLOAT_EQ(panel.GetCanvasGroup().Alpha(), 1);

    Advance(1.0); // 3.5 s since the card was opaque
    Tap();
    EXPECT_TRUE(panel.GetObject().IsActiveSelf()) << "fading out";
    EXPECT_FALSE(Continued());
    // Longer than the 0.5 s fade. The block continues only when the fade has ended, which is why
    // it had not done so right after the tap.
    Advance(0.7);
    EXPECT_FALSE(panel.GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(panel.GetCanvasGroup().Alpha(), 0);
    EXPECT_TRUE(overlayContent->IsActiveSelf()) << "the overlay is back";
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(done, 1);
}

TEST_F(EpisodeTest, ANumberWithoutANumeralIsShownAsADecimalAndTheCardStillCloses) {
    // No tap hint in this scene either: the panel waits for the tap by itself.
    EpisodePanel& panel = MakePanel();
    StepFrames(1);
    // 5000 lies outside the range of the numerals, so the decimal form is expected. The name and
    // text are not keys of the language table and pass through unchanged.
    CardBlock(5000, "Plain name", "Plain text");
    StepFrames(1);
    EXPECT_EQ(panel.numberEpisode->Text(), "Chapter 5000");
    EXPECT_EQ(panel.nameEpisode->Text(), "Plain name") << "a text without a translation is shown as written";
    EXPECT_TRUE(
        log.Contains(common::LogLevel::Warning, "EpisodePanel: episode 5000: Value must be in the range 0 - 3,999."));
    // The first tap at 2 s falls inside the minimum time and is ignored; the second, after 2 s
    // more, lies past it and closes the card.
    Advance(2.0);
    Tap();
    EXPECT_FALSE(Continued());
    Advance(2.0);
    Tap();
    Advance(0.7);
    EXPECT_TRUE(Continued());
}

TEST_F(EpisodeTest, ACardAskedForBeforeThePanelFirstStartsStaysUp) {
    EpisodePanel& panel = MakePanel();
    MakeWaiter();
    CardBlock(2); // same frame as the scene's objects: the panel has not started yet
    // The panel's start happens in this frame, after the request. It normally hides the panel, and
    // must not do so when a card is already waiting.
    StepFrames(1);
    EXPECT_TRUE(panel.GetObject().IsActiveSelf());
    Advance(4.0);
    Tap();
    Advance(0.7);
    EXPECT_TRUE(Continued());
}

TEST_F(EpisodeTest, WithoutATitleCardTheBlockGoesOn) {
    // No panel was made, so the card has nothing to show and must neither hold up the block nor
    // leave the overlay hidden.
    CardBlock(1);
    StepFrames(1);
    EXPECT_TRUE(Continued());
    EXPECT_TRUE(overlayContent->IsActiveSelf());
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Episode: the scene has no title card; going on without it"));
}

TEST_F(EpisodeTest, TheShippedTitleCardPlaysACard) {
    RegisterGameContent();
    // Turns a key into a file of the shell content, so "Prefabs/EpisodePanel" leads to
    // "Prefabs/EpisodePanel.json" there. A key without a file gives no path. The locator has to be
    // in place before the template is instantiated.
    engine::AssetStore::Shared().SetLocator([](const std::string& key) -> std::optional<std::filesystem::path> {
        auto file = std::filesystem::path(STORIES_FIXTURES) / "../../content/shell" / (key + ".json");
        return std::filesystem::exists(file) ? std::optional(file) : std::nullopt;
    });
    auto* panel = engine::Templates::Instantiate("Prefabs/EpisodePanel").Get<EpisodePanel>();
    ASSERT_NE(panel, nullptr);
    MakeWaiter();
    StepFrames(1);
    EXPECT_FALSE(panel->GetObject().IsActiveSelf());
    CardBlock(3);
    StepFrames(1);
    // Shows that the prefab has its four references connected before the next line reads through
    // one of them.
    ASSERT_TRUE(panel->numberEpisode && panel->nameEpisode && panel->episodeText && panel->group);
    EXPECT_EQ(panel->numberEpisode->Text(), "Chapter III");
    // The prefab brings its own fade duration, so these waits have to cover that value too, not
    // just the one set in MakePanel.
    Advance(3.6);
    Tap();
    Advance(0.7);
    EXPECT_TRUE(Continued());
}

} // namespace
