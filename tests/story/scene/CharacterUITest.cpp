/*
 * Drives the look panel through its tabs, arrows, swipes and submit button and checks what the
 * player sees, pays and keeps. The fixture builds a small catalogue, the panel with its widgets
 * and a cloud that records writes; a test then sets coins, owned items or the worn look before it
 * opens the panel. Choosing pages through a tab's carousel, submitting charges the sum due and
 * saves, and after further frames the panel hides and the story goes on at the target block.
 * Several tests open the same panel more than once to check what carries over between showings.
 */
#include "story/scene/CharacterUI.h"

#include <gtest/gtest.h>

#include "story/assets/catalogue/AccessoryItems.h"
#include "story/assets/characters/ExtendedHero.h"

#include "engine/EngineComponents.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiRect.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/commands/OpenWardrodeUI.h"
#include "story/runtime/views/CameraManager.h"
#include "story/scene/SwipeDetector.h"
#include "story/scene/UICharacterButton.h"
#include "support/CurrentStory.h"
#include "support/TestCloud.h"
#include "widgets/OnParticleStopped.h"

namespace {

// The texts follow from the key, so expectations can be read off it: "coat" gives the text "coat
// text" and the picture "coat_pic". The key also serves for translation; where the language has an
// entry for "coat", that entry is shown in place of the text.
std::shared_ptr<StoryAsset> Item(EBodySlot slot, int id, const std::string& key, int price) {
    auto asset = std::make_shared<StoryAsset>();
    asset->slot = slot;
    asset->id = id;
    asset->assetID = key;
    asset->textDescription = key + " text";
    asset->price = price;
    asset->sprite = std::make_shared<engine::Sprite>(engine::Sprite{key + "_pic", 100, 100, "", ""});
    return asset;
}

// The id becomes the key under which a worn accessory is recorded in CurrentJewelryDic, for
// example "hand" for the ring.
std::shared_ptr<::SlotSO> SubSlot(const std::string& id) {
    auto slot = std::make_shared<::SlotSO>();
    slot->ID = id;
    return slot;
}

} // namespace

// An episode scene with a catalogue of every slot (free first items, priced others), the current
// story bound with a recorded cloud, and a look panel laid out as the demo lays it out: body-type,
// hair, cloth and accessory tabs, arrows, the item's name and price, a submit button with its label
// and a particle effect of 0.5 s with its stop relay. The story goes on at the block "Dressed".
class CharacterUITest : public StoryFlowchartFixture {
protected:
    CharacterUITest() {
        engine::RegisterEngineComponents();
        auto& dbObject = host.CreateObject("StoryDB");
        db = &dbObject.Add<StoryDB>();
        // In each of these lists an item's id equals its position, which is why tests can reach
        // the coat, id 1, as clothAssets[1]. Keep the two in step when adding items.
        db->typeAssets = {Item(EBodySlot::TYPE, 0, "base", 0), Item(EBodySlot::TYPE, 1, "slim", 20)};
        db->hairAssets = {Item(EBodySlot::HAIR, 0, "bob", 0), Item(EBodySlot::HAIR, 1, "pixie", 10)};
        db->clothAssets = {Item(EBodySlot::CLOTH, 0, "dress", 0), Item(EBodySlot::CLOTH, 1, "coat", 30),
                           Item(EBodySlot::CLOTH, 2, "gown", 50)};
        auto ring = Item(EBodySlot::ACCESSORY, 1, "ring", 40);
        ring->SlotSO = SubSlot("hand");
        auto set = Item(EBodySlot::ACCESSORY, 2, "set", 0);
        auto earring = Item(EBodySlot::ACCESSORY, 3, "earring", 0), chain = Item(EBodySlot::ACCESSORY, 4, "chain", 0);
        earring->SlotSO = SubSlot("ear");
        chain->SlotSO = SubSlot("neck");
        // The set gets no slot of its own. Wearing it is expected to record its members, the
        // earring under "ear" and the chain under "neck".
        set->GroupSkins = {earring, chain};
        db->accessoryAssets = {Item(EBodySlot::ACCESSORY, 0, "none", 0), ring, set, earring, chain};
        db->defaultType = "0;1";
        db->defaultHair = "0;1";
        db->defaultCloth = "0;1;2";
        // The default strings list the ids on offer. The earring and the chain, 3 and 4, are in
        // the catalogue but not in this list, so here they are reached only through the set.
        db->defaultAccesory = "0;1;2";
        BindCurrentStory();
        target = &TraceBlock("Dressed", {"dressed"});

        auto& root = host.CreateObject("LookPanel");
        // Switched off before the panel is added, so its handles are all filled in by the time it
        // is first shown.
        root.Activate(false);
        panel = &root.Add<CharacterUI>();
        auto& tabs = host.CreateObject("Tabs", &root);
        // The numbers are slot values and have to agree with EBodySlot: a press on the tab given 1
        // is expected to leave activeSlot equal to EBodySlot::CLOTH.
        for (auto [name, slot] : {std::pair{"BodyTab", 6}, {"HairTab", 2}, {"ClothTab", 1}, {"JewelryTab", 3}}) {
            auto& tab = host.CreateObject(name, &tabs);
            tab.Add<engine::UiRect>();
            tab.Add<engine::UiImage>();
            tab.Add<engine::UiButton>();
            auto& button = tab.Add<UICharacterButton>();
            button.mySlotID = slot;
            button.focusedSprite = std::make_shared<engine::Sprite>(engine::Sprite{"on", 1, 1, "", ""});
            button.unfocusedSprite = std::make_shared<engine::Sprite>(engine::Sprite{"off", 1, 1, "", ""});
        }
        auto& preview = host.CreateObject("Preview", &root);
        panel->characterImages = Image(preview, "Body");
        panel->clothImage = Image(preview, "Cloth");
        panel->hairImage = Image(preview, "Hair");
        panel->choiceLabel = Text(root, "ItemName");
        panel->priceText = Text(root, "Price");
        panel->leftButton = Button(root, "Left");
        panel->rightButton = Button(root, "Right");
        panel->submitButton = Button(root, "Submit");
        // SubmitLabel looks this child up by its name, so the name must stay "Label".
        Text(panel->submitButton->GetObject(), "Label");
        auto& fx = host.CreateObject("Particle", &root);
        particle = &fx.Add<engine::ParticleFx>();
        particle->duration = 0.5;
        fx.Add<OnParticleStopped>();
        panel->Particle = particle->GetHandle<engine::ParticleFx>();
        SetCoins(100);
        StepFrames(1);
    }

    engine::Handle<engine::UiText> Text(engine::Object& parent, const std::string& name) {
        auto& o = host.CreateObject(name, &parent);
        o.Add<engine::UiRect>();
        return o.Add<engine::UiText>().GetHandle<engine::UiText>();
    }
    engine::Handle<engine::UiImage> Image(engine::Object& parent, const std::string& name) {
        auto& o = host.CreateObject(name, &parent);
        o.Add<engine::UiRect>();
        return o.Add<engine::UiImage>().GetHandle<engine::UiImage>();
    }
    engine::Handle<engine::UiButton> Button(engine::Object& parent, const std::string& name) {
        auto& o = host.CreateObject(name, &parent);
        o.Add<engine::UiRect>();
        return o.Add<engine::UiButton>().GetHandle<engine::UiButton>();
    }
    UICharacterButton& Tab(const std::string& name) { return *host.FindByName(name, true)->Get<UICharacterButton>(); }

    PurchasedItems& Record() { return Player::GetOrCreatePurchasedItems("QY_Cover"); }
    StoryData& Data() { return *Record().Story(); }
    int Coins() { return Player::Instance().Coins(); }
    void SetCoins(int coins) { Player::Instance().SetCoinsSilent(coins); }
    // Counts the writes since the fixture was built, so tests compare the number before and after
    // a step.
    int Saves() const { return static_cast<int>(cloud.db->WritesAt("users/u1").size()); }

    void Open() {
        panel->Open(target, flowchart);
        StepFrames(1);
    }
    // Shows the slot and pages to the carousel position.
    void Choose(const char* tab, int position) {
        // Paging goes to the right only and relies on the carousel wrapping round: from 1 to 0 in
        // a tab of two items takes one click. The position must exist in the carousel, or the loop
        // would not end.
        Tab(tab).GetObject().Get<engine::UiButton>()->Click();
        while (panel->choiceID != position) panel->rightButton->Click();
    }
    std::string SubmitLabel() {
        return panel->submitButton->GetObject().FindChild("Label")->Get<engine::UiText>()->Text();
    }
    bool SubmitUsable() { return panel->submitButton->interactable; }
    // Submits and lets the particle stop (0.5 s), the white cover come (0.75 s) and the story go on.
    void SubmitAndClose() {
        panel->submitButton->Click();
        // The frames have to outlast both waits together, 0.5 + 0.75 = 1.25 s.
        StepFrames(120);
    }

    CharacterUITest(const CharacterUITest&) = delete;
    TestCloud cloud;
    StoryDB* db = nullptr;
    CharacterUI* panel = nullptr;
    Quillon::Block* target = nullptr;
    engine::ParticleFx* particle = nullptr;
};

TEST_F(CharacterUITest, OpensOnTheBodyTypeWithTheCurrentLookAndTheFocusedTab) {
    // Set before opening, because the panel takes its starting choices from the worn look: 1 is
    // the slim body and 2 the gown.
    Data().currentRace = 1;
    Data().currentCloth = 2;
    std::vector<std::pair<EBodySlot, int>> shown;
    auto watch = CharacterUI::OnCharacterSlotChange.Connect([&](EBodySlot s, int p) { shown.emplace_back(s, p); });
    std::vector<bool> states;
    auto state = CharacterUI::CharacterUIState.Connect([&](bool on) { states.push_back(on); });
    Open();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->activeSlot, 6);
    EXPECT_EQ(panel->choiceID, 1) << "the body type worn";
    EXPECT_EQ(panel->choiceLabel->Text(), "slim text");
    EXPECT_EQ(panel->clothImage->sprite->name, "gown_pic");
    EXPECT_EQ(Tab("BodyTab").GetObject().Get<engine::UiImage>()->sprite->name, "on");
    EXPECT_EQ(Tab("HairTab").GetObject().Get<engine::UiImage>()->sprite->name, "off");
    // Opening reports the slot on show once; the worn cloth is drawn in the preview but not
    // reported.
    EXPECT_EQ(shown, (std::vector<std::pair<EBodySlot, int>>{{EBodySlot::TYPE, 1}}));
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_EQ(SubmitLabel(), "Select") << "the worn look costs nothing";
}

TEST_F(CharacterUITest, CarouselWrapsBothWaysAndLabelsComeFromTheTranslation) {
    engine::Localization::SetLanguageEntries("English", {{"coat", "Warm coat"}});
    engine::Localization::SetLanguage("English");
    Data().currentCloth = 7; // worn but not on offer: nothing shown until the player steps
    Open();
    Tab("ClothTab").GetObject().Get<engine::UiButton>()->Click();
    // A position of -1 means that no item of this tab is on show.
    EXPECT_EQ(panel->choiceID, -1);
    struct Step {
        bool forward;
        int position;
        const char* label;
    };
    // The first step goes back from -1 and lands on 2, the last of three items; the next goes
    // forward and wraps to 0. Only the coat has a translation, so the other labels fall back to
    // the item's own text.
    for (const Step& s : {Step{false, 2, "gown text"}, Step{true, 0, "dress text"}, Step{true, 1, "Warm coat"},
                          Step{true, 2, "gown text"}, Step{true, 0, "dress text"}, Step{false, 2, "gown text"}}) {
        (s.forward ? panel->rightButton : panel->leftButton)->Click();
        EXPECT_EQ(panel->choiceID, s.position);
        EXPECT_EQ(panel->choiceLabel->Text(), s.label);
    }
    EXPECT_EQ(panel->clothImage->sprite->name, "gown_pic");
    const auto swipe = [](SwipeDirection d) { SwipeDetector::OnSwipe().Raise(SwipeData{{}, {}, d}); };
    // A swipe to the right pages like the right button, here from 2 round to 0, and a swipe to the
    // left goes back to 2.
    swipe(SwipeDirection::Right);
    EXPECT_EQ(panel->choiceID, 0);
    swipe(SwipeDirection::Up);
    EXPECT_EQ(panel->choiceID, 0) << "up and down are not paging";
    swipe(SwipeDirection::Left);
    EXPECT_EQ(panel->choiceID, 2);
}

// The gown, bought elsewhere, is worn but not on offer here, and the coins pay for nothing that is:
// the gown stays in the carousel, so the player can page back to it and submit without a change.
TEST_F(CharacterUITest, TheWornItemStaysInReachWhenItIsNotOnOffer) {
    // Only the coat is on offer, so with the worn gown added the carousel holds two items and two
    // clicks to the right lead back to the gown.
    db->defaultCloth = "1";
    Data().currentCloth = 2;
    SetCoins(10);
    Open();
    Tab("ClothTab").GetObject().Get<engine::UiButton>()->Click();
    EXPECT_EQ(panel->choiceLabel->Text(), "gown text");
    EXPECT_TRUE(SubmitUsable());
    panel->rightButton->Click();
    EXPECT_EQ(panel->choiceLabel->Text(), "coat text");
    // The coat costs 30 against 10 coins.
    EXPECT_FALSE(SubmitUsable());
    panel->rightButton->Click();
    EXPECT_EQ(panel->choiceLabel->Text(), "gown text");
    EXPECT_EQ(SubmitLabel(), "Select");
    SubmitAndClose();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(Data().currentCloth, 2);
    EXPECT_EQ(Coins(), 10);
}

// A tab with nothing on show (the worn cloth is unknown here) blanks the name and price the last tab
// showed; a language switch while the panel is up names the item and the submit anew.
TEST_F(CharacterUITest, TheNameAndPriceBelongToTheTabOnShowInTheLanguageNow) {
    engine::Localization::SetLanguageEntries("English", {{"coat", "Warm coat"}});
    engine::Localization::SetLanguageEntries("French", {{"coat", "Manteau"}, {"NoMoney", "Pas assez"}});
    engine::Localization::SetLanguage("English");
    Data().currentCloth = 7;
    SetCoins(0);
    Open();
    // The pixie hair is priced and not owned, so both the name and the price are showing before
    // the tab changes.
    Choose("HairTab", 1);
    ASSERT_EQ(panel->choiceLabel->Text(), "pixie text");
    ASSERT_TRUE(panel->priceText->GetObject().IsActive());
    Tab("ClothTab").GetObject().Get<engine::UiButton>()->Click();
    EXPECT_EQ(panel->choiceLabel->Text(), "");
    EXPECT_FALSE(panel->priceText->GetObject().IsActive());
    // Two clicks lead from -1 to the dress at 0 and then to the coat at 1.
    panel->rightButton->Click();
    panel->rightButton->Click();
    EXPECT_EQ(panel->choiceLabel->Text(), "Warm coat");
    engine::Localization::SetLanguage("French");
    EXPECT_EQ(panel->choiceLabel->Text(), "Manteau");
    // The label carries the sum due and not the price of the item on show: the hair chosen earlier
    // costs 10 and the coat 30, which makes 40.
    EXPECT_EQ(SubmitLabel(), "Pas assez 40<sprite=0>");
    engine::Localization::SetLanguage("English");
}

// The coat has its own picture for the slim body: the preview shows it on the body type chosen in
// the panel, before and after the cloth, and back on the base body when that is chosen again.
TEST_F(CharacterUITest, ThePreviewDressesTheBodyTypeOnShow) {
    auto coat = db->clothAssets[1];
    // Content pairs a body type with a picture. A body type without a pair, such as the base one,
    // gets the coat's ordinary sprite "coat_pic".
    coat->Content = {{db->typeAssets[1], std::make_shared<engine::Sprite>(engine::Sprite{"coat_slim", 1, 1, "", ""})}};
    SetCoins(100);
    Open();
    Choose("BodyTab", 1);
    Choose("ClothTab", 1);
    EXPECT_EQ(panel->clothImage->sprite->name, "coat_slim");
    // The cloth tab is not visited again, so the cloth picture has to follow the change of body
    // type by itself.
    Choose("BodyTab", 0);
    EXPECT_EQ(panel->clothImage->sprite->name, "coat_pic");
    Choose("BodyTab", 1);
    EXPECT_EQ(panel->clothImage->sprite->name, "coat_slim");
}

// Once submitted, the panel stays on what was paid for: its tabs cannot be pressed and a slot change
// from elsewhere is not followed.
TEST_F(CharacterUITest, TabsDoNotSwitchAfterTheSubmit) {
    Open();
    Choose("ClothTab", 1);
    panel->submitButton->Click();
    // Click returns false when the button does not take the press, so this shows that the tab is
    // disabled.
    EXPECT_FALSE(Tab("HairTab").GetObject().Get<engine::UiButton>()->Click());
    // This goes round the disabled button and reaches the panel directly, which has to ignore the
    // change itself.
    UICharacterButton::ChangeSlot(static_cast<int>(EBodySlot::HAIR));
    EXPECT_EQ(panel->activeSlot, static_cast<int>(EBodySlot::CLOTH));
    EXPECT_EQ(panel->choiceLabel->Text(), "coat text");
    // The first showing has to close completely before the panel is opened again.
    StepFrames(120);
    Open();
    EXPECT_TRUE(Tab("HairTab").GetObject().Get<engine::UiButton>()->Click()) << "a new showing has its tabs back";
}

TEST_F(CharacterUITest, ThePriceOnShowAndTheSumDueDecideTheSubmitButton) {
    struct Case {
        const char* name;
        int coins;
        bool gownOwned;
        const char* label;
        bool usable;
    };
    // The gown costs 50. In the last row it is owned and the slim body, priced 20, is chosen as
    // well, so the sum due is 20 and 0 coins do not cover it.
    const Case cases[] = {
        {"too few", 30, false, "NoMoney 50<sprite=0>", false},
        {"exact", 50, false, "Select 50<sprite=0>", true},
        {"enough", 70, false, "Select 50<sprite=0>", true},
        {"owned, the rest too few", 0, true, "NoMoney 20<sprite=0>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCoins(c.coins);
        Record().purchasedCloth = c.gownOwned ? std::vector<int>{2} : std::vector<int>{};
        Open();
        Choose("ClothTab", 2);
        // The price text belongs to the item on show and is empty once that item is owned. It has
        // two spaces before the sprite mark, where the submit label has one.
        EXPECT_EQ(panel->priceText->Text(), c.gownOwned ? "" : "50  <sprite=0>");
        if (c.gownOwned) Choose("BodyTab", 1);
        EXPECT_EQ(SubmitLabel(), c.label);
        EXPECT_EQ(SubmitUsable(), c.usable);
        // Closes the panel without a submit, so the next row starts with a new showing and nothing
        // is charged.
        panel->GetObject().Activate(false);
    }
    // The button follows the coins while the panel is open.
    SetCoins(0);
    Record().purchasedCloth = std::vector<int>{};
    Open();
    Choose("ClothTab", 1);
    EXPECT_FALSE(SubmitUsable());
    // From 0 to 30 coins is exactly the price of the coat; the button and its label must change
    // without a click on the panel.
    Player::Instance().AddCoins(30);
    EXPECT_TRUE(SubmitUsable());
    EXPECT_EQ(SubmitLabel(), "Select 30<sprite=0>");
}

// Every chosen item with a price that is not owned is paid for, all of them at once: the coins for
// the sum, every such item recorded as owned, the look kept, in a single save.
TEST_F(CharacterUITest, SubmitPaysTheSumOfTheChosenItemsOnceInOneSave) {
    struct Case {
        const char* name;
        int coins;
        bool hairOwned;
        int paid; // -1: refused
    };
    // The pixie hair costs 10 and the coat 30, so 40 is due, or 30 when the hair is owned. With 39
    // coins nothing may be bought, not even the hair alone.
    const Case cases[] = {
        {"enough", 100, false, 40},
        {"exact", 40, false, 40},
        {"too few", 39, false, -1},
        {"the owned hair is free", 30, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A submit in an earlier row leaves its items worn, and worn items are not charged, so the
        // look goes back to the free items first.
        Data().currentHair = Data().currentCloth = 0;
        Record().purchasedHair = c.hairOwned ? std::vector<int>{1} : std::vector<int>{};
        Record().purchasedCloth = std::vector<int>{};
        SetCoins(c.coins);
        Open();
        Choose("HairTab", 1);
        Choose("ClothTab", 1);
        // Read right before the submit, so that only writes made by the submit are counted.
        const int saves = Saves();
        EXPECT_EQ(SubmitUsable(), c.paid >= 0);
        panel->Submit(); // also a direct call: the disabled button is not all that stands in the way
        // A refusal must leave coins, saves, owned items and the worn look as they were.
        if (c.paid < 0) {
            EXPECT_EQ(Coins(), c.coins);
            EXPECT_EQ(Saves(), saves);
            EXPECT_TRUE(Record().purchasedCloth->empty());
            EXPECT_EQ(Data().currentCloth, 0);
            EXPECT_EQ(SubmitLabel(), "NoMoney 40<sprite=0>");
            EXPECT_TRUE(panel->IsShown()) << "the panel stays open";
            // A refused submit does not close the panel, so it is closed here before the next row
            // opens it.
            panel->GetObject().Activate(false);
            continue;
        }
        EXPECT_EQ(Coins(), c.coins - c.paid);
        EXPECT_EQ(Saves(), saves + 1);
        // Coins, owned items and look are all looked for in this one last write, which proves that
        // they were stored together.
        const std::string saved = cloud.db->WritesAt("users/u1").back();
        EXPECT_NE(saved.find("\"coins\":" + std::to_string(c.coins - c.paid)), std::string::npos);
        EXPECT_NE(saved.find("\"purchasedHair\":[1]"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"purchasedCloth\":[1]"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"currentCloth\":1"), std::string::npos) << "the look goes in the same save";
        // Tries both ways in, the button and the direct call, while the panel is still waiting to
        // close.
        panel->submitButton->Click();
        panel->Submit();
        EXPECT_EQ(Coins(), c.coins - c.paid) << "a second tap does nothing";
        EXPECT_EQ(Saves(), saves + 1);
        StepFrames(120);
        EXPECT_FALSE(panel->IsShown());
    }
    // Three of the four rows pay, and the refused one must not start the target block.
    EXPECT_EQ(journal, (std::vector<std::string>{"dressed", "dressed", "dressed"})) << "once per submit";
}

TEST_F(CharacterUITest, PricesWhoseSumPassesTheIntRangeAreRefusedNotFree) {
    // The two prices add up to 3,000,000,000, above the 2,147,483,647 that a 32-bit int can hold.
    // A sum kept in such an int would typically wrap to -1,294,967,296, which 100 coins would seem
    // to cover.
    db->hairAssets.at(1)->price = 1'500'000'000;
    db->clothAssets.at(1)->price = 1'500'000'000;
    Data().currentHair = Data().currentCloth = 0;
    Record().purchasedHair = std::vector<int>{};
    Record().purchasedCloth = std::vector<int>{};
    SetCoins(100);
    Open();
    Choose("HairTab", 1);
    Choose("ClothTab", 1);
    EXPECT_FALSE(SubmitUsable());
    EXPECT_EQ(SubmitLabel(), "NoMoney 3000000000<sprite=0>");
    panel->Submit();
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Record().purchasedCloth->empty());
    EXPECT_TRUE(panel->IsShown());
}

TEST_F(CharacterUITest, AnOwnedAccessoryIsNeverRefusedAndSetsWearEveryMember) {
    // The ring has id 1 and costs 40, so with 5 coins it can be submitted only because it is
    // owned.
    Record().purchasedJewelry = std::vector<int>{1};
    SetCoins(5);
    Open();
    auto& holder = host.CreateObject("Accessories", &panel->GetObject());
    holder.Add<AccessoryItems>();
    Choose("JewelryTab", 1);
    EXPECT_TRUE(SubmitUsable()) << "the ring priced 40 is owned";
    SubmitAndClose();
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Data().currentJewelry, 1);
    // A worn accessory is recorded twice: its id as the current jewelry, and the same id under its
    // slot.
    EXPECT_EQ((*Data().CurrentJewelryDic)["hand"], 1);
    EXPECT_TRUE(log.Contains("sET JEW hand"));

    Open();
    Choose("JewelryTab", 2);
    SubmitAndClose();
    EXPECT_EQ((*Data().CurrentJewelryDic)["ear"], 3);
    EXPECT_EQ((*Data().CurrentJewelryDic)["neck"], 4);
    // The set itself leaves no entry in the dictionary, only its members do.
    EXPECT_EQ(Data().CurrentJewelryDic->count("set"), 0u);
}

TEST_F(CharacterUITest, TheWardrobeLookTakesEverySlotOnlyWhileItsBodyTypeIsTheFirst) {
    Open();
    Choose("BodyTab", 1);
    Choose("HairTab", 1);
    Choose("ClothTab", 1);
    SubmitAndClose();
    EXPECT_EQ(Record().WardrobecurrentRace, 1);
    EXPECT_EQ(Record().WardrobecurrentHair, 1);
    EXPECT_EQ(Record().WardrobecurrentCloth, 1);
    EXPECT_EQ(Data().currentRace, 1);
    EXPECT_EQ(Data().currentHair, 1);

    // The first submit cost 20 + 10 + 30 = 60 of the 100 coins. The 40 left would not pay for the
    // gown at 50, so the purse is filled again.
    SetCoins(100);
    Open();
    Choose("BodyTab", 0);
    Choose("ClothTab", 2);
    SubmitAndClose();
    // The wardrobe's body type was 1 when this submit came, so it takes over the new body type 0
    // but keeps cloth 1, while the story's own look changes to cloth 2.
    EXPECT_EQ(Record().WardrobecurrentRace, 0);
    EXPECT_EQ(Record().WardrobecurrentCloth, 1) << "only the body type while the wardrobe's was not the first";
    EXPECT_EQ(Data().currentCloth, 2);
}

// A look command between two showings changes what the hero wears; the second showing starts from
// it, so a submit that changes nothing keeps it.
TEST_F(CharacterUITest, EachShowingStartsFromTheLookWornNow) {
    Open();
    Choose("ClothTab", 1);
    SubmitAndClose();
    ASSERT_EQ(Data().currentCloth, 1);
    Data().currentCloth = 2; // as a look command would
    Open();
    Tab("ClothTab").GetObject().Get<engine::UiButton>()->Click();
    EXPECT_EQ(panel->choiceID, 2);
    EXPECT_EQ(SubmitLabel(), "Select") << "what a command gave is worn, not sold";
    SubmitAndClose();
    EXPECT_EQ(Data().currentCloth, 2);
    // Only the coat was paid for, 100 - 30 = 70; the gown, priced 50, was already worn at the
    // second showing and costs nothing.
    EXPECT_EQ(Coins(), 70);

    // Left on the body type: the next showing's body-type carousel is built again too.
    Open();
    SubmitAndClose();
    // The body type is the slot on show both before and after, so the panel cannot rely on a
    // change of slot to notice the new look.
    Data().currentRace = 1;
    Open();
    EXPECT_EQ(panel->choiceID, 1);
    EXPECT_EQ(panel->choiceLabel->Text(), "slim text");
}

TEST_F(CharacterUITest, ClosingRedrawsHidesAndGoesOnAtTheTargetBlock) {
    std::vector<bool> redraws, states;
    auto redraw = ExtendedHero::OnCharacterRedraw.Connect([&](bool on) { redraws.push_back(on); });
    Open();
    // Connected after Open, so the true sent on opening is not recorded and only the false from
    // closing is expected.
    auto state = CharacterUI::CharacterUIState.Connect([&](bool on) { states.push_back(on); });
    panel->submitButton->Click();
    // The redraw is raised by the submit itself, while the panel is still on screen.
    EXPECT_EQ(redraws, std::vector<bool>{true});
    EXPECT_TRUE(panel->IsShown()) << "until the particle effect stops";
    EXPECT_TRUE(journal.empty());
    StepFrames(120);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(states, std::vector<bool>{false});
    EXPECT_EQ(journal, std::vector<std::string>{"dressed"});
}

TEST_F(CharacterUITest, TheOpeningCommandShowsThePanelBehindItsFadeAndGoesOn) {
    auto& opening = flowchart->AddBlock("Opening");
    auto& command = opening.AddCommand<Quillon::OpenWardrodeUI>();
    command.Wardrode = panel->GetHandle<CharacterUI>();
    command.targetBlock = target->GetHandle<Quillon::Block>();
    opening.AddCommand<TraceCommand>(journal, "after");
    std::vector<Quillon::Block*> connected;
    // The command has to report its target block as a connection, even though that block is
    // reached only later, through the panel.
    command.GetConnectedBlocks(connected);
    EXPECT_EQ(connected, std::vector<Quillon::Block*>{target});
    flowchart->ExecuteBlock(&opening, 0);
    StepFrames(60);
    EXPECT_TRUE(panel->IsShown());
    // "dressed" is missing because nothing was submitted; the target waits for the panel, the
    // opening block does not.
    EXPECT_EQ(journal, std::vector<std::string>{"after"}) << "the block goes on while the panel is open";

    // Without a panel the story goes on at the target rather than wait for a submit that cannot come.
    command.Wardrode.Reset();
    panel->GetObject().Destroy();
    StepFrames(1);
    flowchart->ExecuteBlock(&opening, 0);
    StepFrames(60);
    // The journal was not cleared, so the first "after" is from the run with the panel. In the
    // second run "dressed" comes before "after": the target block has its turn before the opening
    // block goes on.
    EXPECT_EQ(journal, (std::vector<std::string>{"after", "dressed", "after"}));
}

TEST_F(CharacterUITest, TheClothTabShowsOnlyWhenThereIsAClothToChooseBetween) {
    auto& holder = host.CreateObject("ClothTabHolder");
    // The rule takes effect when its object is switched on, so the object stays off until the
    // button and the cloth list are set.
    holder.Activate(false);
    auto& rule = holder.Add<ClothButtonUI>();
    rule.clothButton = Tab("ClothTab").GetObject().GetHandle();
    db->defaultCloth = "0";
    holder.Activate(true);
    EXPECT_FALSE(Tab("ClothTab").GetObject().IsActiveSelf());
    // The list is read anew at the next activation, so the object has to go off and on again. One
    // id, "0", hides the tab and two, "0;2", show it.
    holder.Activate(false);
    db->defaultCloth = "0;2";
    holder.Activate(true);
    EXPECT_TRUE(Tab("ClothTab").GetObject().IsActiveSelf());
}
