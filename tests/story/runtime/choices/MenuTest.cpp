/*
 * Drives a priced choice list the way a player would and checks its effects on coins, the record
 * of bought options and forks, and the screen. A test builds a block of Menu commands, runs it
 * with Open, clicks an entry of Shown() and steps the host before looking at the results. The
 * block, the player and the record are shared within a test, so a balance has to be set before the
 * click that depends on it. Later tests cover the pace at which options appear, hidden options,
 * too many options and an option without a target.
 */
#include "story/runtime/choices/Menu.h"
#include "support/OpenDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "story/runtime/MenuDialogFixture.h"
#include "story/runtime/choices/CoinsPanel.h"
#include "story/runtime/say/SayDialog.h"
#include "support/TestCloud.h"

using namespace Quillon;

namespace {

class MenuTest : public MenuDialogFixture {
protected:
    // Two options of 10 coins and a free one, then a command that waits so the list stays up.
    Block& PricedMenu() {
        auto& menu = flowchart->AddBlock("Choice");
        first = &AddMenu(menu, "Go left", 10, &Target("Left"));
        second = &AddMenu(menu, "Go right", 10, &Target("Right"));
        AddMenu(menu, "Stay", 0, &Target("Stay"));
        return menu;
    }
    // Half a second is enough for the three priced options, which appear about a tenth of a second
    // apart. A longer list needs further steps before Shown() is complete.
    void Open(Block& menu) {
        flowchart->ExecuteBlock(&menu);
        StepSeconds(0.5);
    }

    // Both stay null until PricedMenu runs, and they point at the commands of its latest call.
    // Tests need them for the item ids under which purchases are recorded.
    Menu* first = nullptr;
    Menu* second = nullptr;
};

TEST_F(MenuTest, PricedOptionsShowTheirPriceWithTheCoinAndFreeOnesNone) {
    Open(PricedMenu());
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Label(*shown[0]), "Go left");
    // The price label is the number, two spaces and a sprite tag. A free option has no price at
    // all, which Price reports as nullopt instead of as "0".
    EXPECT_EQ(Price(*shown[0]), "10  <sprite=0>");
    EXPECT_EQ(Price(*shown[1]), "10  <sprite=0>");
    EXPECT_EQ(Price(*shown[2]), std::nullopt);
    EXPECT_TRUE(CoinsPanel::instance->Child->IsActive()) << "priced options open the coins panel";
    const std::string screen = Screen();
    EXPECT_NE(screen.find("Go left"), std::string::npos) << screen;
}

TEST_F(MenuTest, BuyingTakesThePriceRecordsItAndTheForkAndTheBoughtOptionIsFreeOnReplay) {
    // 15 coins pay for one option of 10 and leave 5. That is too little for a second payment, so
    // the replay click further down can only succeed if the bought option is really free.
    Player::Instance().Coins(15);
    Block& menu = PricedMenu();
    Open(menu);
    ASSERT_TRUE(Shown()[0]->Click());
    StepSeconds(0.1);

    EXPECT_EQ(Player::Instance().Coins(), 5);
    EXPECT_TRUE(Record().GotCommand(first->ItemId()));
    EXPECT_FALSE(Record().GotCommand(second->ItemId()));
    EXPECT_TRUE(Record().GotFork("Left"));
    EXPECT_TRUE(Ran("Left"));
    EXPECT_TRUE(Shown().empty()) << "the click clears the list";
    EXPECT_FALSE(CoinsPanel::instance->Child->IsActive());

    Open(menu); // the same menu again, as after a restart
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Price(*shown[0]), std::nullopt) << "bought once, free afterwards";
    EXPECT_EQ(Price(*shown[1]), "10  <sprite=0>");
    ASSERT_TRUE(shown[0]->Click());
    StepSeconds(0.1);
    EXPECT_EQ(Player::Instance().Coins(), 5) << "a bought option takes no coins";
}

TEST_F(MenuTest, TooFewCoinsShowsNoCrystalsAndChangesNothing) {
    Player::Instance().Coins(5);
    Open(PricedMenu());
    // This is a copy, not a reference, so the comparison after the click would notice an entry
    // added by the refused purchase.
    const auto record = Record().purchasedCommands;
    ASSERT_TRUE(Shown()[0]->Click());
    StepSeconds(0.1);

    auto* dialog = dialogs::Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_Body->Text(), engine::Localization::TextOrKey("NoCrystals"));
    EXPECT_TRUE(Player::Instance().GetValueNotification("NoCrystals").value);
    EXPECT_EQ(Player::Instance().Coins(), 5);
    EXPECT_EQ(Record().purchasedCommands, record);
    EXPECT_FALSE(Record().GotFork("Left"));
    EXPECT_FALSE(Ran("Left"));
    EXPECT_EQ(Shown().size(), 3u) << "the list stays open";

    // The option shakes towards red and settles back, so it does not stay marked.
    auto* back = Shown()[0]->GetObject().Get<engine::UiImage>();
    // The dip in green is short, so it has to be sampled on each frame: 30 steps of 0.02 s cover
    // 0.6 s. Starting from 1, the minimum keeps the reddest moment even though the colour has
    // moved on by the end.
    float leastGreen = 1;
    for (int frame = 0; frame < 30; ++frame) {
        host.Step(0.02);
        leastGreen = std::min(leastGreen, back->colour.g);
    }
    EXPECT_LT(leastGreen, 0.5f);
    EXPECT_EQ(back->colour.r, 1.f);
}

TEST_F(MenuTest, AFreeOptionTakesNoCoinsAndRecordsTheForkOnly) {
    Player::Instance().Coins(3);
    Open(PricedMenu());
    int coinEvents = 0;
    // Subscribing after the list is open leaves out events from the setup. The handler writes to a
    // local counter by reference, so it must be unsubscribed before the test returns.
    auto token = Player::OnCoinChange.Subscribe([&](int, int) { ++coinEvents; });
    ASSERT_TRUE(Shown()[2]->Click());
    StepSeconds(0.1);
    Player::OnCoinChange.Unsubscribe(token);
    EXPECT_EQ(Player::Instance().Coins(), 3);
    EXPECT_EQ(coinEvents, 0);
    EXPECT_TRUE(Record().GotFork("Stay"));
    EXPECT_TRUE(Ran("Stay"));
    // The list is optional, so its presence is asserted before it is dereferenced. For a free
    // choice it exists and is empty.
    ASSERT_TRUE(Record().purchasedCommands.has_value());
    EXPECT_TRUE(Record().purchasedCommands->empty());
}

// A price of 0 or less is always affordable, even on a negative balance (the cloud may hand one
// over), and a negative authored price reads as free: it gives no coins.
TEST_F(MenuTest, FreeOwnedAndNegativePricesAreAffordableAndTakeNothing) {
    struct Case {
        const char* name;
        int coins, price;
        bool owned;
    };
    const Case cases[] = {
        {"free on a negative balance", -5, 0, false},
        {"owned on a negative balance", -5, 10, true},
        {"a negative price", 10, -5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name goes into both the block and the target, so the Ran check and the item id
        // belong to this case even though the three cases share one flowchart.
        auto& menu = flowchart->AddBlock(std::string("Choice ") + c.name);
        auto& option = AddMenu(menu, "Walk", c.price, &Target(std::string("Walk ") + c.name));
        // Ownership is written into the record before the list opens, as if bought earlier. The
        // option priced at 10 must then show no price and be clickable at -5 coins.
        if (c.owned) Record().AddCommand(option.ItemId());
        Player::Instance().SetCoinsSilent(c.coins);
        Open(menu);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Price(*Shown()[0]), std::nullopt);
        ASSERT_TRUE(Shown()[0]->Click());
        StepSeconds(0.1);
        EXPECT_FALSE(dialogs::Shows("NoCrystals"));
        EXPECT_EQ(Player::Instance().Coins(), c.coins);
        EXPECT_TRUE(Ran(std::string("Walk ") + c.name));
        // The record must end as it began: the owned option is still there, and the free and
        // negative ones have not been added by the click.
        EXPECT_EQ(Record().GotCommand(option.ItemId()), c.owned);
    }
}

// The coins, the bought option and the fork of one click reach the store together, in one save.
TEST_F(MenuTest, BuyingSavesTheDeductionTheOptionAndTheForkOnce) {
    TestCloud cloud;
    Player::Instance().SetCoinsSilent(15);
    Open(PricedMenu());
    // Writes made while setting up and opening the list are dropped here, so the single save
    // counted below belongs to the click.
    cloud.db->ClearWrites();
    ASSERT_TRUE(Shown()[0]->Click());
    StepSeconds(0.1);
    const auto saves = cloud.db->WritesAt("users/u1");
    ASSERT_EQ(saves.size(), 1u);
    const common::Json saved = common::Json::parse(saves[0]);
    // 15 - 10 = 5. The three checks read the same saved document, so a save holding only part of
    // the purchase would fail.
    EXPECT_EQ(saved["coins"], 5);
    EXPECT_EQ(saved["Stories"]["QY_Cover"]["purchasedCommands"], common::Json::array({first->ItemId()}));
    EXPECT_EQ(saved["Stories"]["QY_Cover"]["Slots"][0]["Forks"][0]["forks"][0], "Left");
}

TEST_F(MenuTest, AChosenOptionLetsTheSayLineFadeOnceItsTextIsDone) {
    auto& say = host.CreateObject("SayDialog").Add<Quillon::SayDialog>();
    // The flag is set to false first, so finding it true afterwards shows that the click changed
    // it.
    say.fadeWhenDone = false;
    Quillon::SayDialog::ActiveSayDialog = say.GetHandle<Quillon::SayDialog>();
    Open(PricedMenu());
    ASSERT_TRUE(Shown()[2]->Click());
    StepSeconds(0.1);
    EXPECT_TRUE(say.fadeWhenDone);
}

TEST_F(MenuTest, AVisitedTargetIsHiddenButStillCountsAndNoBreakSpacesBecomeBlanks) {
    Block& left = Target("Left");
    // Running the target once beforehand makes it count as visited, which is what hideIfVisited
    // acts on when the menu runs.
    flowchart->ExecuteBlock(&left);
    host.Step(0.02);
    auto& menu = flowchart->AddBlock("Choice");
    AddMenu(menu, "Go left", 0, &left).hideIfVisited = true;
    // C2 A0 is the UTF-8 form of the no-break space U+00A0. The escape ends before "right" because
    // r is not a hexadecimal digit.
    AddMenu(menu, "Go\xC2\xA0right", 0, &Target("Right"));
    Open(menu);

    // Two options were added and one is shown, yet the index is 2: the hidden option used button 0
    // and the visible one sits on button 1.
    EXPECT_EQ(Dialog().nextOptionIndex, 2);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Label(*shown[0]), "Go right");
    EXPECT_EQ(shown[0], Dialog().cachedButtons[1].Get()) << "the hidden option keeps its place";
}

TEST_F(MenuTest, OptionsAppearOneTenthOfASecondApartAndTheBlockGoesOnAfterTheLast) {
    auto& menu = PricedMenu();
    auto& after = menu.AddCommand<DebugLog>();
    after.logMessage.val = "after the list";
    flowchart->ExecuteBlock(&menu);
    // A frame is 0.02 s, so this is 0.08 s, just before the first option is due. The later checks
    // fall between two appearances, not on one, so rounding of the frame times does not matter.
    StepFrames(4);
    EXPECT_EQ(Shown().size(), 0u);
    StepFrames(4); // 0.16 s
    EXPECT_EQ(Shown().size(), 1u);
    StepFrames(5); // 0.26 s
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_FALSE(log.Contains("after the list"));
    StepFrames(7); // 0.40 s
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_TRUE(log.Contains("after the list"));
}

TEST_F(MenuTest, MoreOptionsThanButtonsLogsAndSkipsTheRest) {
    auto& menu = flowchart->AddBlock("Long");
    const int buttons = static_cast<int>(Dialog().CachedButtons().size());
    // The loop runs to i == buttons, which makes one option more than there are buttons. With 4
    // buttons the texts run from "Option 0" to "Option 4", and "Option 4" is the one skipped; that
    // is why one number fills both places in the expected message.
    for (int i = 0; i <= buttons; ++i) AddMenu(menu, "Option " + std::to_string(i), 0, nullptr);
    Open(menu);
    // Adds a tenth of a second per button to the half second in Open, so the wait grows with the
    // number of buttons.
    StepSeconds(0.1 * buttons);
    EXPECT_EQ(static_cast<int>(Shown().size()), buttons);
    EXPECT_TRUE(log.Contains(
        engine::Log::Format("Menu dialog MenuDialog has {0} buttons; option \"Option {0}\" is skipped", buttons)));
    EXPECT_FALSE(log.Contains("Routine failed")) << "nothing throws";
}

TEST_F(MenuTest, AnOptionWithoutTargetClearsTheListAndStartsNothing) {
    Player::Instance().Coins(20);
    auto& menu = flowchart->AddBlock("Choice");
    // The price is still taken although there is nowhere to go: 20 - 4 = 16.
    AddMenu(menu, "Nothing", 4, nullptr);
    Open(menu);
    ASSERT_TRUE(Shown()[0]->Click());
    StepSeconds(0.1);
    EXPECT_EQ(Player::Instance().Coins(), 16);
    EXPECT_TRUE(Shown().empty());
    int forks = 0;
    // Both the pointer and what it points to may be empty, and an episode may have no fork list.
    // Each level is tested before it is read, and an absent one counts as zero forks.
    if (auto* list = Record().ForksStory(); list && *list)
        for (const auto& episode : **list) forks += episode.forks ? static_cast<int>(episode.forks->size()) : 0;
    EXPECT_EQ(forks, 0);
}

} // namespace
