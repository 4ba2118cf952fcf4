/*
 * Plays through the slot panel of a story in the shipped menu: opening it, buying a locked slot,
 * selecting an open one and naming one. The tests press buttons as a player would, then compare
 * the cards on screen with the player's record and, for a purchase, with the saves sent to the
 * cloud. Cards live as long as the panel is open, so Card looks one up afresh at each use.
 */
#include "shell/slots/SlotsPreview.h"

#include "common/Nullable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "shell/menu/MenuFixture.h"
#include "shell/slots/SlotStoryView.h"
#include "story/runtime/looks/NameText.h"
#include "support/TestCloud.h"

class SlotsPreviewTest : public MenuFixture {
protected:
    // Opens QY's preview and its slot panel in the shipped menu, as a player does.
    void OpenSlots() {
        LoadMenu();
        ASSERT_TRUE(Press("Quiet Years"));
        ASSERT_TRUE(Press("Slots", 40));
    }
    // ASSERT macros need a void function, so a missing card is reported with ADD_FAILURE and the
    // throw then ends the test.
    SlotStoryView& Card(int id) const {
        for (auto* card : host.FindAll<SlotStoryView>())
            if (card->Slot == id) return *card;
        ADD_FAILURE() << "no card for slot " << id << " in\n" << Frame();
        throw std::runtime_error("no card");
    }
    std::string Label(int id) const { return Card(id)._button->GetObject().FindInChildren<engine::UiText>()->Text(); }
    // The 60 frames let effects such as the fading lock finish before a test looks at the card.
    void Click(int id) {
        ASSERT_TRUE(Card(id)._button->Click()) << Frame();
        StepFrames(60);
    }
    // The id must be in the record, as the pointer is dereferenced directly.
    static PurchasedItems::StorySlot& Slot(int id) { return *Record().SlotWithId(id); }
};

TEST_F(SlotsPreviewTest, ANewStoryGetsTheConfiguredSlotsAndACardForEach) {
    OpenSlots();
    ASSERT_EQ(common::ListSize(Record().Slots), 3u);
    EXPECT_TRUE(Slot(0).IsUnlocked && Slot(0).Data);
    for (int id : {1, 2}) EXPECT_FALSE(Slot(id).IsUnlocked || Slot(id).Data) << id;

    EXPECT_EQ(Label(0), "Selected");
    EXPECT_EQ(Label(1), "50<sprite=0>");
    EXPECT_EQ(Label(2), "100<sprite=0>");
    EXPECT_EQ(Card(0)._inputField->Text(), "Slot 1");
    EXPECT_EQ(Card(0)._episodeLabel->Text(), "Episode 1");
    EXPECT_EQ(Card(0)._storyCover->sprite->name, "qy_card");
    EXPECT_FALSE(Card(1).GetObject().Children().front()->IsActive()) << "a locked card hides its content";
    EXPECT_TRUE(Card(1)._lockImage->GetObject().IsActive());

    // Closing the panel takes the cards with it; opening it again makes them anew.
    ASSERT_TRUE(Press("Close", 30));
    EXPECT_FALSE(host.Find<SlotsPreview>(true)->GetObject().IsActive());
    // The argument true includes inactive objects, which is how the closed panel itself is still
    // found above. An empty list therefore means that the cards are gone, not hidden.
    EXPECT_TRUE(host.FindAll<SlotStoryView>(true).empty());
    ASSERT_TRUE(Press("Slots", 40));
    EXPECT_EQ(host.FindAll<SlotStoryView>().size(), 3u);
}

// Buying opens and selects the slot and takes its price in one save; coins that fall short leave
// everything as it was and say so.
TEST_F(SlotsPreviewTest, BuyingASlotTakesItsPriceAndOpensAndSelectsItInOneSave) {
    struct Case {
        int coins, left;
        bool bought;
    };
    // Slot 1 costs 50, so 60 coins leave 10, exactly 50 are enough and leave 0, and 40 buy
    // nothing.
    for (const Case& c : {Case{60, 10, true}, Case{50, 0, true}, Case{40, 40, false}}) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins");
        // Drops the story's record, so that opening the panel builds new slots with slot 1 locked
        // again.
        Player::PlayerData().Stories->erase("QY_Cover");
        OpenSlots();
        TestCloud cloud;
        Player::Instance().SetCoinsSilent(c.coins);
        // Forgets earlier writes, so the saves counted below come from the click.
        cloud.db->ClearWrites();
        Click(1);

        EXPECT_EQ(Player::Instance().Coins(), c.left);
        EXPECT_EQ(Slot(1).IsUnlocked, c.bought);
        EXPECT_EQ(Slot(1).Data.has_value(), c.bought);
        EXPECT_EQ(Record().SelectedIndex, c.bought ? 1 : 0);
        const auto saves = cloud.db->WritesAt("users/u1");
        if (!c.bought) {
            EXPECT_TRUE(saves.empty());
            EXPECT_TRUE(DialogShows("Development")) << "no shop panel in this build\n" << Frame();
            ASSERT_TRUE(Press("OK", 10));
            continue;
        }
        // Two saves could leave a record with the coins gone and the slot still locked; the one
        // save must hold both changes.
        ASSERT_EQ(saves.size(), 1u);
        const auto saved = common::Json::parse(saves[0]);
        EXPECT_EQ(saved["coins"], c.left);
        EXPECT_EQ(saved["Stories"]["QY_Cover"]["SelectedIndex"], 1);
        EXPECT_EQ(saved["Stories"]["QY_Cover"]["Slots"][1]["IsUnlocked"], true);
        EXPECT_TRUE(saved["Stories"]["QY_Cover"]["Slots"][1]["Data"].is_object());

        EXPECT_EQ(Label(1), "Selected");
        EXPECT_EQ(Label(0), "Play");
        EXPECT_TRUE(Card(1).GetObject().Children().front()->IsActive());
        EXPECT_FALSE(Card(1)._lockImage->GetObject().IsActive()) << "the lock fades and goes";
        EXPECT_EQ(Card(1)._variableContainer->ChildCount(), 1u);
        EXPECT_EQ(Label(2), "100<sprite=0>");
    }
}

TEST_F(SlotsPreviewTest, SelectingAnOpenSlotRelabelsTheCardsAndThePreviewShowsItsProgress) {
    LoadMenu();
    Record().SlotWithId(1)->IsUnlocked = true;
    Record().SlotWithId(1)->Data.emplace();
    Record().SetSlot(1);
    // Progress counts from 0, so 1 is shown as "Episode 2" on the card and later as "1 Season 2
    // Episode" in the preview.
    Slot(0).Progress = 1;
    // The row's asset id is "Love"; the saved name differs only in case.
    Slot(0).Data->variables()->push_back({"love", "7", "Quillon.IntegerVariable"});
    ASSERT_TRUE(Press("Quiet Years"));
    ASSERT_TRUE(Press("Slots", 40));
    EXPECT_EQ(Label(1), "Selected");
    EXPECT_EQ(Label(0), "Play");
    EXPECT_EQ(Card(0)._episodeLabel->Text(), "Episode 2");
    EXPECT_EQ(Card(0)._variableContainer->Children().front()->FindInChildren<engine::UiText>()->Text(), "7");

    Click(0);
    EXPECT_EQ(Record().SelectedIndex, 0);
    EXPECT_EQ(Label(0), "Selected");
    EXPECT_EQ(Label(1), "Play");
    ASSERT_TRUE(Press("Close", 30));
    EXPECT_NE(Shown("1 Season 2 Episode"), nullptr) << Frame();
}

TEST_F(SlotsPreviewTest, ATypedNameIsKeptCleanAndAnEmptyOneShowsTheSlotNumberAndPulses) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Tags go, spaces at the ends are trimmed, and control characters, the right-to-left override
    // and invalid bytes are dropped. A lone "<" is removed while a lone ">" stays. The cap is 24
    // characters, not bytes: the alphabet is cut after "x".
    for (const Case& c : {
             Case{"Anna", "Anna"},
             Case{"  <color=red>Anna</color>  ", "Anna"},
             Case{"<sprite=0>Rich", "Rich"},
             Case{"a<b", "ab"},
             Case{"x > y", "x > y"},
             Case{"line\nbreak\ttab\x7f", "linebreaktab"},
             Case{"\xe2\x80\xaeright-to-left", "right-to-left"},
             Case{"bad\xff byte", "bad byte"},
             Case{"Привет, мир", "Привет, мир"},
             Case{"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
             Case{"ёёёёёёёёёёёёёёёёёёёёёёёёёё", "ёёёёёёёёёёёёёёёёёёёёёёёё"},
             Case{"<b></b>", ""},
         }) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Quillon::CleanName(c.typed), c.kept);
    }

    OpenSlots();
    auto& field = *Card(0)._inputField;
    auto* rect = field.GetObject().Get<engine::UiRect>();
    EXPECT_TRUE(engine::Tweens::IsTweening(rect->GetHandle<engine::UiRect>())) << "an unnamed slot pulses";
    field.SetText("<i>Anna</i>"); // as the terminal types into the field
    StepFrames(30);
    EXPECT_EQ(Slot(0).Name, "Anna");
    EXPECT_EQ(field.Text(), "Anna");
    EXPECT_FALSE(engine::Tweens::IsTweening(rect->GetHandle<engine::UiRect>()));
    // The pulse changes the scale, so stopping it partway must put 1 back.
    EXPECT_FLOAT_EQ(rect->localScale.x, 1);

    // Capped once its tags are out, so no text after a tag is lost.
    field.SetText("<color=red>Annabelle</color> <b>Marguerite</b>");
    // The typed text is well over 24 characters, yet its clean form "Annabelle Marguerite" has 20
    // and is kept whole.
    StepFrames(30);
    EXPECT_EQ(Slot(0).Name, "Annabelle Marguerite");

    field.SetText("");
    // No frame is stepped here: clearing the field takes effect at once. The name becomes absent,
    // not an empty string.
    EXPECT_FALSE(Slot(0).Name.has_value());
    EXPECT_TRUE(engine::Tweens::IsTweening(rect->GetHandle<engine::UiRect>()));
}
