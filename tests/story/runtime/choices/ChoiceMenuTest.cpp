/*
 * Drives the choice carousel from opening to closing and checks what the player sees, pays and has
 * saved. The fixtures set up a catalogue, a current story, a recording cloud and a carousel,
 * either wired by hand or copied from the shipped template. Tests fill the carousel through
 * LoadMenu, or through a command in a running block, then page, confirm and step frames until the
 * particle effect and the closing fades have ended. Confirming changes the coins, the owned items,
 * the fork list and the variables, all kept in the player's record, so the checks compare that
 * record with the last write the cloud received.
 */
#include "story/runtime/choices/ChoiceMenu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AssetStore.h"
#include "engine/EngineComponents.h"
#include "engine/Host.h"
#include "engine/Templates.h"
#include "engine/display/ParticleFx.h"
#include "engine/ui/UiAspect.h"
#include "engine/ui/UiRect.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/SerializedVariable.h"
#include "player/records/StoryData.h"
#include "shell/startup/GameContent.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/ExtendedCharacter.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/choices/ChoiceMenuCommand.h"
#include "story/runtime/views/CameraManager.h"
#include "support/CurrentStory.h"
#include "support/TestCloud.h"
#include "widgets/OnParticleStopped.h"

using Quillon::AffectedVariable;
using Quillon::Choice;
using Quillon::ChoiceMenuCommand;

namespace {

// Makes a catalogue item whose texts can be told apart in the checks: key "coat" gives the label
// "coat text". The picture measures 200 by 100, which is where the room preview's ratio of 2 comes
// from.
std::shared_ptr<StoryAsset> Item(EBodySlot slot, int id, const std::string& key, int price,
                                 const std::string& picture) {
    auto asset = std::make_shared<StoryAsset>();
    asset->slot = slot;
    asset->id = id;
    asset->assetID = key;
    asset->textDescription = key + " text";
    asset->price = price;
    asset->sprite = std::make_shared<engine::Sprite>(engine::Sprite{picture, 200, 100, "", ""});
    return asset;
}

// Without a target block and a key, the fork recorded for the option falls back to the item's id.
// Many tests below rely on that default.
Choice Option(std::shared_ptr<StoryAsset> asset, std::string nextBlock = "", std::string key = "") {
    Choice c;
    c.asset = std::move(asset);
    c.nextBlock = std::move(nextBlock);
    c.ChoiceKey = std::move(key);
    return c;
}

} // namespace

// An episode scene with a catalogue, the current story "QY_Cover" bound, a recorded cloud and a
// carousel built the way its template lays it out (panel/buttons/submit with a localized label,
// arrows, price and coins, the preview images and a particle effect of 0.5 s with its stop relay).
class ChoiceMenuTest : public StoryFlowchartFixture {
protected:
    ChoiceMenuTest() {
        engine::RegisterEngineComponents();
        auto& dbObject = host.CreateObject("StoryDB");
        dbObject.SetTag("STORY_DB");
        db = &dbObject.Add<StoryDB>();
        db->typeAssets = {Item(EBodySlot::TYPE, 0, "body", 0, "body_pic")};
        // Position and id agree in this list: entry 0 is the free dress with id 0, entry 1 the
        // coat with id 1 at 30 coins. Tests index the list and then expect the same number in the
        // record.
        db->clothAssets = {Item(EBodySlot::CLOTH, 0, "dress", 0, "dress_pic"),
                           Item(EBodySlot::CLOTH, 1, "coat", 30, "coat_pic")};
        db->hairAssets = {Item(EBodySlot::HAIR, 0, "bob", 0, "bob_pic")};
        BindCurrentStory();
        StepFrames(1);

        auto& root = host.CreateObject("ChoiceMenu");
        // Inactive while its parts are attached, so the carousel does not wake before its
        // references are set. Activating it earlier would run its setup on empty handles.
        root.Activate(false);
        menu = &root.Add<ChoiceMenu>();
        auto& panel = host.CreateObject("Panel", &root);
        auto& buttons = host.CreateObject("Buttons", &panel);
        auto& submit = host.CreateObject("Submit", &buttons);
        menu->submitButton = submit.Add<engine::UiButton>().GetHandle<engine::UiButton>();
        auto& label = host.CreateObject("Label", &submit);
        auto& labelText = label.Add<engine::UiText>();
        // Tests read the key held by this component and not the label's text, so they need no
        // translations.
        auto& localized = label.Add<engine::UiLocalized>();
        localized.target = labelText.GetHandle<engine::UiText>();
        menu->submitButtonText = localized.GetHandle<engine::UiLocalized>();
        menu->leftButton = host.CreateObject("Left", &buttons).Add<engine::UiButton>().GetHandle<engine::UiButton>();
        menu->rightButton = host.CreateObject("Right", &buttons).Add<engine::UiButton>().GetHandle<engine::UiButton>();
        menu->choiceLabel = Text(panel, "ChoiceLabel");
        menu->priceText = Text(panel, "Price");
        menu->coinText = Text(panel, "Coins");
        menu->coinImage = Image(panel, "CoinImage");
        menu->eyeButton = host.CreateObject("Eye", &panel).GetHandle();
        auto& picture = host.CreateObject("PictureFrame", &root);
        menu->choiceImage = Image(picture, "ChoiceImage");
        auto& tc = host.CreateObject("Hero", &root);
        menu->tc = tc.GetHandle();
        menu->characterImages = Image(tc, "Body");
        menu->clothImage = Image(tc, "Cloth");
        menu->characterHair = Image(tc, "Hair");
        menu->characterJewelry = Image(tc, "Jewelry");
        menu->emoImage = Image(tc, "Emo");
        menu->roomImage = Image(root, "Room");
        // The room preview takes its proportions from the picture on show, and this component is
        // where the carousel writes them.
        menu->roomImage->GetObject().Add<engine::UiAspect>();
        menu->characterImage = Image(root, "CharacterPicture");
        auto& fx = host.CreateObject("Particle", &root);
        particle = &fx.Add<engine::ParticleFx>();
        // Closing waits for this effect, so a test that confirms and wants the carousel gone must
        // step past 0.5 s plus the fades.
        particle->duration = 0.5;
        fx.Add<OnParticleStopped>();
        menu->Particle = particle->GetHandle<engine::ParticleFx>();
        root.Activate(true); // wakes, takes its place and hides itself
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

    // Returns the player's live record. Assigning to it, as the table tests do with a saved copy,
    // resets what the carousel itself reads.
    PurchasedItems& Record() { return Player::GetOrCreatePurchasedItems("QY_Cover"); }
    StoryData& Data() { return *Record().Story(); }
    int Coins() { return Player::Instance().Coins(); }
    // Sets the balance before an opening. Where an open carousel has to react to a change, the
    // tests call Player's own Coins(amount) instead.
    void SetCoins(int coins) { Player::Instance().SetCoinsSilent(coins); }
    int Saves() const { return static_cast<int>(cloud.db->WritesAt("users/u1").size()); }
    std::vector<std::string> Forks() {
        auto* forks = Record().ForksStory();
        // A missing list, an unset one and an empty one all count as no forks, so callers can
        // compare with a plain vector. Otherwise the first entry's names are returned.
        if (!forks || !*forks || (*forks)->empty()) return {};
        return (*forks)->front().forks.value_or(std::vector<std::string>{});
    }

    // Opens the carousel on the options directly, as the opening command does once the screen is covered.
    void Open(const std::vector<Choice>& options, EBodySlot slot, ChoiceMenuCommand* command = nullptr) {
        // A closed carousel is an inactive object, so it is switched on before it is filled. The
        // three null pictures passed to LoadMenu leave the hero's current look in the preview.
        menu->GetObject().Activate(true);
        menu->LoadMenu(options, slot, flowchart, command, nullptr, nullptr, nullptr, false, "Room");
    }
    bool Usable() const { return menu->submitButton->interactable; }
    const std::string& LabelKey() const { return menu->submitButtonText->Key(); }

    ChoiceMenuTest(const ChoiceMenuTest&) = delete;
    TestCloud cloud;
    StoryDB* db = nullptr;
    ChoiceMenu* menu = nullptr;
    engine::ParticleFx* particle = nullptr;
};

TEST_F(ChoiceMenuTest, WakesHiddenAsTheActiveCarousel) {
    EXPECT_EQ(ChoiceMenu::GetMenuDialog(), menu);
    EXPECT_FALSE(menu->GetObject().IsActive());
}

TEST_F(ChoiceMenuTest, PagingWrapsAroundBothWays) {
    auto a = Item(EBodySlot::CLOTH, 1, "coat", 0, "p1"), b = Item(EBodySlot::CLOTH, 2, "cape", 0, "p2"),
         c = Item(EBodySlot::CLOTH, 3, "vest", 0, "p3");
    Open({Option(a), Option(b), Option(c)}, EBodySlot::CLOTH);
    // Option 0 is showing, so going left wraps to index 2, the vest, and going right from there
    // wraps back to 0.
    menu->leftButton->Click();
    EXPECT_EQ(menu->CurrentChoiceID(), 2);
    EXPECT_EQ(menu->choiceLabel->Text(), "vest text");
    menu->rightButton->Click();
    EXPECT_EQ(menu->CurrentChoiceID(), 0);
    const auto swipe = [](SwipeDirection direction) { SwipeDetector::OnSwipe().Raise(SwipeData{{}, {}, direction}); };
    // A swipe to the right pages forward and one to the left pages back; vertical swipes page
    // nothing.
    swipe(SwipeDirection::Right);
    EXPECT_EQ(menu->CurrentChoiceID(), 1);
    swipe(SwipeDirection::Up);
    EXPECT_EQ(menu->CurrentChoiceID(), 1);
    swipe(SwipeDirection::Left);
    EXPECT_EQ(menu->CurrentChoiceID(), 0);
    menu->GetObject().Activate(false);
    swipe(SwipeDirection::Right);
    EXPECT_EQ(menu->CurrentChoiceID(), 0) << "a closed carousel no longer follows swipes";

    // With a single option both directions wrap onto the same index, so it stays at 0 and never
    // leaves the list.
    Open({Option(a)}, EBodySlot::CLOTH);
    menu->NextChoice();
    EXPECT_EQ(menu->CurrentChoiceID(), 0);
    menu->PrevChoice();
    EXPECT_EQ(menu->CurrentChoiceID(), 0);
}

TEST_F(ChoiceMenuTest, AvailabilityFollowsCoinsOwnershipAndCoinEvents) {
    struct Case {
        const char* name;
        int coins;
        bool owned;
        bool usable;
        const char* key;
        bool priceShown;
    };
    // The price is 30, so 29, 30 and 31 test both sides of the limit and the limit itself.
    // Ownership beats the balance: with 0 coins the owned coat can still be selected, and price
    // and coin picture are hidden.
    const Case cases[] = {
        {"below the price", 29, false, false, "NoMoney", true},
        {"equal to the price", 30, false, true, "Select", true},
        {"above the price", 31, false, true, "Select", true},
        {"owned, no coins", 0, true, true, "Select", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCoins(c.coins);
        // Ownership is cleared for each row, so a row does not inherit the coat from an earlier
        // one.
        Record().purchasedCloth = std::vector<int>{};
        if (c.owned) Record().AddCloth(1);
        Open({Option(db->clothAssets[1])}, EBodySlot::CLOTH);
        EXPECT_EQ(Usable(), c.usable);
        EXPECT_EQ(LabelKey(), c.key);
        EXPECT_EQ(menu->priceText->GetObject().IsActive(), c.priceShown);
        EXPECT_EQ(menu->coinImage->GetObject().IsActive(), c.priceShown);
        if (c.priceShown) {
            EXPECT_EQ(menu->priceText->Text(), "30");
            EXPECT_EQ(menu->coinText->Text(), std::to_string(c.coins));
        }
        menu->GetObject().Activate(false);
    }

    // A coin change while open re-enables the button as soon as the coins reach the price.
    Record().purchasedCloth = std::vector<int>{};
    SetCoins(10);
    Open({Option(db->clothAssets[1])}, EBodySlot::CLOTH);
    EXPECT_FALSE(Usable());
    // One coin short of the price: the carousel hears of the change but must keep the button
    // disabled. The next call reaches 30 exactly and enables it.
    Player::Instance().Coins(29);
    EXPECT_FALSE(Usable());
    Player::Instance().Coins(30);
    EXPECT_TRUE(Usable());
    EXPECT_EQ(LabelKey(), "Select");
    EXPECT_EQ(menu->coinText->Text(), "30");
    // Closed, it no longer follows the coins.
    menu->GetObject().Activate(false);
    Player::Instance().Coins(0);
    // The button still shows its state from 30 coins. A listener left behind after closing would
    // have turned it off at 0.
    EXPECT_TRUE(Usable());
}

TEST_F(ChoiceMenuTest, OpenAndCloseAreAnnounced) {
    std::vector<std::string> seen;
    ChoiceMenu::OnChoiceMenuStateChanged.Subscribe([&](bool open) { seen.push_back(open ? "open" : "closed"); });
    ChoiceMenu::OnHided.Subscribe([&] { seen.push_back("hided"); });
    Open({Option(db->clothAssets[0])}, EBodySlot::CLOTH);
    menu->GetObject().Activate(false);
    // Closing raises both events, and the state change comes before the hidden notice. Listeners
    // to either may depend on that order.
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "closed", "hided"}));
}

TEST_F(ChoiceMenuTest, PreviewsFollowTheSlot) {
    struct Case {
        EBodySlot slot;
        bool hero, picture, room, character, eye;
    };
    const Case cases[] = {
        {EBodySlot::UNUSABLE, false, true, false, false, false}, {EBodySlot::ROOM, false, false, true, false, true},
        {EBodySlot::CHARACTER, false, false, false, true, true}, {EBodySlot::CLOTH, true, false, false, false, true},
        {EBodySlot::TYPE, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.slot));
        auto item = Item(c.slot, 1, "thing", 0, "thing_pic");
        Open({Option(item)}, c.slot);
        EXPECT_EQ(menu->tc->IsActive(), c.hero);
        // For plain pictures the carousel switches the surrounding frame, not the image inside it,
        // so the check looks at the image's parent. Rooms and characters are switched on their own
        // objects.
        EXPECT_EQ(menu->choiceImage->GetObject().Parent()->IsActive(), c.picture);
        EXPECT_EQ(menu->roomImage->GetObject().IsActive(), c.room);
        EXPECT_EQ(menu->characterImage->GetObject().IsActive(), c.character);
        EXPECT_EQ(menu->eyeButton->IsActive(), c.eye);
        menu->GetObject().Activate(false);
    }
}

TEST_F(ChoiceMenuTest, HeroPreviewShowsTheCurrentLookUnlessFixedPicturesAreGiven) {
    Data().currentCloth = 1;
    Data().currentHair = 0;
    Data().currentJewelry = 9; // no such accessory: that layer stays empty
    // This item is not in the catalogue's hair list, so its picture can reach the preview only
    // through the option itself.
    auto hat = Item(EBodySlot::HAIR, 3, "hat", 0, "hat_pic");
    Open({Option(hat)}, EBodySlot::HAIR);
    EXPECT_EQ(menu->characterImages->sprite->name, "body_pic");
    EXPECT_EQ(menu->clothImage->sprite->name, "coat_pic");
    EXPECT_EQ(menu->characterHair->sprite->name, "hat_pic") << "the option's picture replaces the current hair";
    EXPECT_EQ(menu->characterJewelry->sprite, nullptr);
    menu->GetObject().Activate(false);

    auto fixed = std::make_shared<engine::Sprite>(engine::Sprite{"fixed_cloth", 10, 10, "", ""});
    menu->GetObject().Activate(true);
    // The first of the three pictures stands for the cloth layer. The record still says cloth 1,
    // so seeing this picture instead of the coat proves that a given picture wins over the hero's
    // look.
    menu->LoadMenu({Option(hat)}, EBodySlot::HAIR, flowchart, nullptr, fixed, nullptr, nullptr, false, "");
    EXPECT_EQ(menu->clothImage->sprite, fixed);
    menu->GetObject().Activate(false);

    // A character's temporary looks stand in for the hero's.
    auto& anna = host.CreateObject("Anna");
    auto& character = anna.Add<Quillon::Character>();
    auto& drawer = anna.Add<ExtendedCharacter>();
    drawer.temporaryClothSprite = std::make_shared<engine::Sprite>(engine::Sprite{"anna_cloth", 10, 10, "", ""});
    menu->GetObject().Activate(true);
    // This overload takes a character in place of the three pictures. The cloth layer comes from
    // the character's drawer, while the slot being chosen still shows the option's picture.
    menu->LoadMenu({Option(Item(EBodySlot::ACCESSORY, 2, "pin", 0, "pin_pic"))}, EBodySlot::ACCESSORY, flowchart,
                   nullptr, &character, false, "");
    EXPECT_EQ(menu->clothImage->sprite->name, "anna_cloth");
    EXPECT_EQ(menu->characterJewelry->sprite->name, "pin_pic");
}

TEST_F(ChoiceMenuTest, PagingCrossFadesThePreviewThroughOneCopy) {
    auto a = Item(EBodySlot::UNUSABLE, 1, "a", 0, "a_pic"), b = Item(EBodySlot::UNUSABLE, 2, "b", 0, "b_pic");
    Open({Option(a), Option(b)}, EBodySlot::UNUSABLE);
    menu->NextChoice();
    auto* frame = menu->choiceImage->GetObject().Parent();
    ASSERT_TRUE(menu->_lastImage);
    EXPECT_EQ(menu->_lastImage->sprite->name, "a_pic") << "the old picture stays behind while the new one fades in";
    EXPECT_EQ(menu->choiceImage->sprite->name, "b_pic");
    // The second page turn comes while the first cross-fade is still running. The copy from the
    // first turn has to go, or copies would pile up under the frame with quick paging.
    menu->NextChoice();
    StepFrames(30);
    std::size_t images = 0;
    for (const auto& child : frame->Children())
        if (child->Get<engine::UiImage>()) ++images;
    EXPECT_EQ(images, 2u) << "the image and one copy; earlier copies are gone";
    EXPECT_FLOAT_EQ(menu->choiceImage->Alpha(), 1.0f);
    menu->Submit();
    // The frame gives the removal of the copy time to complete before the children are counted
    // again.
    StepFrames(1);
    images = 0;
    for (const auto& child : frame->Children())
        if (child->Get<engine::UiImage>()) ++images;
    EXPECT_EQ(images, 1u) << "confirming drops the copy";
}

// ---- confirming ----

namespace {
// Reads an unset list as an empty one. The fallback is static, so the returned reference stays
// valid after the call.
const std::vector<int>& Ints(const std::optional<std::vector<int>>& list) {
    static const std::vector<int> none;
    return list ? *list : none;
}
const std::vector<std::string>& Names(const std::optional<std::vector<std::string>>& list) {
    static const std::vector<std::string> none;
    return list ? *list : none;
}
} // namespace

class ChoiceSubmitTest : public ChoiceMenuTest {
protected:
    // Confirms the only option and lets the particle effect and both closing fades run out.
    void Confirm(const Choice& option, EBodySlot slot) {
        Open({option}, slot);
        // Goes through the button, so an option the player could not select would not be confirmed
        // by this helper.
        menu->submitButton->Click();
        StepSeconds(2.5);
    }
    void StepSeconds(double seconds) {
        // Frames of 0.05 s keep the run short. The summed steps carry rounding, so a span may end
        // one frame late; checks on timing need a margin for that.
        for (double t = 0; t < seconds; t += 0.05) host.Step(0.05);
    }
    // The record as the cloud last received it.
    common::Json LastSaved() const {
        auto writes = cloud.db->WritesAt("users/u1");
        // Gives a null value when nothing was written, which the is_object check in the table test
        // turns into a clear failure before any field is read.
        return writes.empty() ? common::Json() : common::Json::parse(writes.back());
    }
};

// Runs one confirm per row, starting from 50 coins, and checks the balance, the fork and the
// slot's own list in memory, then the balance and the fork again in the saved document.
TEST_F(ChoiceSubmitTest, EachSlotRecordsWhatItOffersAndChargesOnlyWhatIsNotOwned) {
    struct Case {
        const char* name;
        EBodySlot slot;
        std::shared_ptr<StoryAsset> item;
        std::function<void(PurchasedItems&)> ownBefore;
        int coinsAfter; // from 50
        std::function<void(StoryData&, PurchasedItems&, LogCapture&)> check;
    };
    auto coat = db->clothAssets[1];
    auto freeDress = db->clothAssets[0];
    auto hair = Item(EBodySlot::HAIR, 4, "curls", 20, "curls_pic");
    auto body = Item(EBodySlot::TYPE, 2, "tall", 5, "tall_pic");
    auto letter = Item(EBodySlot::UNUSABLE, 7, "letter", 15, "letter_pic");
    auto friendPic = Item(EBodySlot::CHARACTER, 3, "friend", 25, "friend_pic");
    auto ring = Item(EBodySlot::ACCESSORY, 5, "ring", 10, "ring_pic");
    // An accessory may bring further variants with it. Buying the ring for 10 coins must record
    // both ids, 5 and 6, and charge once: 50 - 10 = 40.
    ring->GroupSkins = {Item(EBodySlot::ACCESSORY, 6, "ring_b", 0, "ring_b_pic")};
    db->accessoryAssets = {ring, ring->GroupSkins[0]};
    const Case cases[] = {
        {"paid cloth", EBodySlot::CLOTH, coat, nullptr, 20,
         [](StoryData& d, PurchasedItems& r, LogCapture&) {
             EXPECT_EQ(Ints(r.purchasedCloth), std::vector<int>{1});
             EXPECT_EQ(d.currentCloth, 1);
         }},
        {"free cloth", EBodySlot::CLOTH, freeDress, nullptr, 50,
         [](StoryData& d, PurchasedItems& r, LogCapture&) {
             // A free item is worn and offered in the wardrobe list, but it does not enter the
             // purchased list, which is kept for items that were paid for.
             EXPECT_TRUE(Ints(r.purchasedCloth).empty());
             EXPECT_EQ(d.currentCloth, 0);
             EXPECT_NE(std::find(Ints(r.WardrobeAvalibleCloth).begin(), Ints(r.WardrobeAvalibleCloth).end(), 0),
                       Ints(r.WardrobeAvalibleCloth).end());
         }},
        {"owned cloth", EBodySlot::CLOTH, coat, [](PurchasedItems& r) { r.AddCloth(1); }, 50,
         [](StoryData&, PurchasedItems& r, LogCapture& log) {
             // The coat was owned before the confirm, so the list must still hold a single 1: no
             // second entry and no charge.
             EXPECT_EQ(Ints(r.purchasedCloth), std::vector<int>{1});
             EXPECT_TRUE(log.Contains("FREE ITEM : coat text"));
         }},
        {"paid hair", EBodySlot::HAIR, hair, nullptr, 30,
         [](StoryData& d, PurchasedItems& r, LogCapture&) {
             EXPECT_EQ(Ints(r.purchasedHair), std::vector<int>{4});
             EXPECT_EQ(d.currentHair, 4);
         }},
        {"paid body type", EBodySlot::TYPE, body, nullptr, 45,
         [](StoryData& d, PurchasedItems& r, LogCapture&) {
             EXPECT_EQ(Ints(r.purchasedType), std::vector<int>{2});
             EXPECT_EQ(d.currentRace, 2);
         }},
        {"paid accessory set", EBodySlot::ACCESSORY, ring, nullptr, 40,
         [](StoryData&, PurchasedItems& r, LogCapture&) {
             EXPECT_EQ(Ints(r.purchasedJewelry), (std::vector<int>{5, 6}));
         }},
        {"paid picture", EBodySlot::UNUSABLE, letter, nullptr, 35,
         [](StoryData&, PurchasedItems& r, LogCapture&) {
             EXPECT_EQ(Names(r.purchasedItems), std::vector<std::string>{"letter_pic"});
         }},
        // A picture is recorded by its picture's name; owning that name makes it free.
        {"picture owned by its picture name", EBodySlot::UNUSABLE, letter,
         [](PurchasedItems& r) { r.AddItem("letter_pic"); }, 50,
         [](StoryData&, PurchasedItems& r, LogCapture&) {
             EXPECT_EQ(Names(r.purchasedItems), std::vector<std::string>{"letter_pic"});
         }},
        {"paid character", EBodySlot::CHARACTER, friendPic, nullptr, 25,
         [](StoryData&, PurchasedItems& r, LogCapture&) {
             // Characters are remembered by item id, "friend", whereas plain pictures above go by
             // their picture's name, "letter_pic". Mixing the two would make an owned item cost
             // coins again.
             EXPECT_EQ(Names(r.purchasedItems), std::vector<std::string>{"friend"});
         }},
    };
    // Taken before any confirm and put back for each row, so purchases, worn items and forks of
    // one row cannot make the next one free.
    const PurchasedItems fresh = Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record() = fresh;
        if (c.ownBefore) c.ownBefore(Record());
        SetCoins(50);
        // Earlier writes are dropped, so the last saved record read below can come only from this
        // row's confirm.
        cloud.db->ClearWrites();
        Confirm(Option(c.item), c.slot);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Forks(), std::vector<std::string>{c.item->assetID});
        c.check(Data(), Record(), log);
        const common::Json saved = LastSaved();
        ASSERT_TRUE(saved.is_object());
        EXPECT_EQ(saved["coins"], c.coinsAfter);
        EXPECT_EQ(saved["Stories"]["QY_Cover"]["Slots"][0]["Forks"][0]["forks"][0], c.item->assetID);
        EXPECT_FALSE(menu->GetObject().IsActive());
    }
}

TEST_F(ChoiceSubmitTest, ConfirmsOncePerOpeningAndOnlyWithTheCoins) {
    SetCoins(10);
    Open({Option(db->clothAssets[1])}, EBodySlot::CLOTH);
    // Cleared after opening, so the count of 0 below speaks for the refused confirm alone.
    cloud.db->ClearWrites();
    menu->Submit(); // the button is disabled, but a direct call must not buy either
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(Forks().empty());
    EXPECT_TRUE(Ints(Record().purchasedCloth).empty());
    EXPECT_EQ(Saves(), 0);
    EXPECT_FALSE(particle->IsPlaying());

    // This change is announced to the open carousel, which enables the button; the click below
    // depends on it.
    Player::Instance().Coins(40);
    // Three attempts in a row take the price once: 40 - 30 = 10. A second deduction would show up
    // here, before any frame has been stepped.
    menu->submitButton->Click();
    menu->submitButton->Click();
    menu->Submit();
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(particle->IsPlaying());
    StepSeconds(2.5);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Forks(), std::vector<std::string>{"coat"});

    // A new opening confirms again; the item is owned now, so it is free, and although the fork is
    // already recorded the record is still saved.
    cloud.db->ClearWrites();
    Confirm(Option(db->clothAssets[1]), EBodySlot::CLOTH);
    EXPECT_EQ(Coins(), 10);
    EXPECT_GE(Saves(), 1);
}

TEST_F(ChoiceSubmitTest, NegativePriceGivesNoCoinsAndOptionsWithoutItemsAreLeftOut) {
    SetCoins(5);
    auto odd = Item(EBodySlot::CLOTH, 1, "coat", -20, "coat_pic");
    // The option without an item is dropped while the carousel is filled, so the coat moves up to
    // index 0 and is the one on show.
    Open({Choice{}, Option(odd)}, EBodySlot::CLOTH);
    ASSERT_EQ(menu->choices.size(), 1u);
    EXPECT_EQ(menu->choiceLabel->Text(), "coat text");
    menu->Submit();
    // Subtracting the price of -20 would have raised the balance to 25; it has to stay at 5.
    EXPECT_EQ(Coins(), 5);
}

// Select locks the option paid for: the arrows and swipes of the closing moments page nothing, and
// the block that starts is that option's.
TEST_F(ChoiceSubmitTest, SelectLocksTheConfirmedOptionAndItsBlock) {
    // The two blocks write different words to the journal, so it shows which target was started.
    TraceBlock("Coat", {"coat"});
    TraceBlock("Dress", {"dress"});
    SetCoins(50);
    // Both options have a target block, so a page turn after the confirm would change both the
    // label and the block that starts.
    Open({Option(db->clothAssets[1], "Coat"), Option(db->clothAssets[0], "Dress")}, EBodySlot::CLOTH);
    menu->submitButton->Click();
    menu->rightButton->Click();
    // At 0.3 s the particle effect of 0.5 s is still playing, so the swipe and the click arrive
    // between the confirm and the closing.
    StepSeconds(0.3);
    SwipeDetector::OnSwipe().Raise(SwipeData{{}, {}, SwipeDirection::Right});
    menu->leftButton->Click(); // each of the three alone would have paged to the dress
    EXPECT_EQ(menu->choiceLabel->Text(), "coat text");
    EXPECT_FALSE(menu->rightButton->interactable) << "the terminal shows the arrows as unusable";
    StepSeconds(2.5);
    EXPECT_FALSE(menu->GetObject().IsActive());
    EXPECT_EQ(journal, std::vector<std::string>{"coat"});
    // The fork carries the block's name, "Coat", not the item's id, "coat", because the target
    // block exists.
    EXPECT_EQ(Forks(), std::vector<std::string>{"Coat"});
    EXPECT_EQ(Coins(), 20);

    // The next opening pages again.
    Open({Option(db->clothAssets[1], "Coat"), Option(db->clothAssets[0], "Dress")}, EBodySlot::CLOTH);
    // The lock belongs to one opening. Filling the carousel again must release it, or the arrows
    // would stay dead for the rest of the episode.
    EXPECT_TRUE(menu->rightButton->interactable);
    menu->rightButton->Click();
    EXPECT_EQ(menu->choiceLabel->Text(), "dress text");
}

// A price of 0 or less is always affordable, whatever the balance (the cloud may hand over a
// negative one): free and owned options stay usable and confirm without touching the coins.
TEST_F(ChoiceSubmitTest, FreeAndOwnedOptionsConfirmWithANegativeBalance) {
    struct Case {
        const char* name;
        std::shared_ptr<StoryAsset> item;
        bool own;
    };
    const Case cases[] = {
        {"free", db->clothAssets[0], false},
        {"owned", db->clothAssets[1], true},
        {"negative price", Item(EBodySlot::CLOTH, 2, "scarf", -3, "scarf_pic"), false},
    };
    const PurchasedItems fresh = Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record() = fresh;
        if (c.own) Record().AddCloth(c.item->id);
        // A plain comparison of balance and price would refuse all three rows: -5 is below 0 and
        // also below -3. The price has to be tested for 0 or less, and ownership looked up, before
        // the coins are compared.
        SetCoins(-5);
        Open({Option(c.item)}, EBodySlot::CLOTH);
        EXPECT_TRUE(Usable());
        EXPECT_EQ(LabelKey(), "Select");
        menu->submitButton->Click();
        StepSeconds(2.5);
        EXPECT_EQ(Coins(), -5);
        EXPECT_EQ(Forks(), std::vector<std::string>{c.item->assetID});
    }
}

// A paid picture without a picture of its own is remembered by its item id, so it is paid for once.
TEST_F(ChoiceSubmitTest, APaidPictureWithoutAPictureIsChargedOnce) {
    auto letter = Item(EBodySlot::UNUSABLE, 7, "letter", 15, "");
    // With no picture to take a name from, the purchase is recorded under the item id. The second
    // confirm finds "letter" in the list and is free, so 50 - 15 = 35 is charged over both.
    letter->sprite = nullptr;
    SetCoins(50);
    Confirm(Option(letter), EBodySlot::UNUSABLE);
    Confirm(Option(letter), EBodySlot::UNUSABLE);
    EXPECT_EQ(Coins(), 35);
    EXPECT_EQ(Names(Record().purchasedItems), std::vector<std::string>{"letter"});

    // With no item id either nothing could remember it: it is not charged, so it shows no price and
    // too few coins do not stop it; the error says why.
    auto nameless = Item(EBodySlot::UNUSABLE, 8, "", 15, "");
    nameless->sprite = nullptr;
    // Five coins would not cover the price of 15, so a usable button shows that the price is left
    // out altogether, not merely hidden.
    SetCoins(5);
    Open({Option(nameless)}, EBodySlot::UNUSABLE);
    EXPECT_FALSE(menu->priceText->GetObject().IsActive());
    EXPECT_TRUE(Usable());
    menu->submitButton->Click();
    StepSeconds(2.5);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Names(Record().purchasedItems), std::vector<std::string>{"letter"});
    EXPECT_TRUE(log.Mentions("has neither a picture nor an item id"));
}

// The coins, the item, the fork and the variable effect of one confirm reach the store together, in
// one save.
TEST_F(ChoiceSubmitTest, AConfirmSavesTheDeductionTheItemTheForkAndTheEffectOnce) {
    flowchart->AddVariable<Quillon::IntegerVariable>("Love", 1);
    AffectedVariable addLove;
    // The effect finds its variable through the id of this item, which has to match the flowchart
    // variable's key. The item itself need not be in the store.
    addLove.variableasset = std::make_shared<StoryAsset>();
    addLove.variableasset->assetID = "Love";
    addLove.setOperator = Quillon::SetOperator::Add;
    addLove.variableValue = 2;
    Choice coat = Option(db->clothAssets[1]);
    coat.affectedVariables = {addLove};
    SetCoins(50);
    // Cleared last, so the count of exactly 1 covers the confirm and nothing from the setup.
    cloud.db->ClearWrites();
    Confirm(coat, EBodySlot::CLOTH);
    ASSERT_EQ(Saves(), 1);
    const common::Json saved = LastSaved();
    // The write must already hold all of the results: 50 - 30 = 20 coins, item 1, the fork, and
    // the variable at 1 + 2 = 3. Saving before the effects are applied would leave the old value
    // in the cloud.
    EXPECT_EQ(saved["coins"], 20);
    const auto& story = saved["Stories"]["QY_Cover"];
    EXPECT_EQ(story["purchasedCloth"], common::Json::array({1}));
    EXPECT_EQ(story["Slots"][0]["Forks"][0]["forks"][0], "coat");
    // Searches the dumped text of the slot, so it does not depend on where the variable stands in
    // the list, but it does need name and value to be written next to each other. The number is
    // stored as text.
    EXPECT_NE(story["Slots"][0].dump().find(R"("name":"Love","value":"3")"), std::string::npos) << story.dump();
}

TEST_F(ChoiceSubmitTest, ForkIdAndElement) {
    flowchart->AddBlock("Garden");
    struct Case {
        const char* name;
        std::string nextBlock, key, fork;
    };
    // The fork id is looked up in a fixed order: the target block if the flowchart has it, then
    // the option's key, then the item's id. A key made of spaces counts as blank and is passed
    // over.
    const Case cases[] = {
        {"target block", "Garden", "k1", "Garden"},
        {"missing block falls back to the key", "Nowhere", "k1", "k1"},
        {"blank key falls back to the item", "", "  ", "coat"},
    };
    const PurchasedItems fresh = Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restoring the record also takes Element back to its starting value, so the expected 1
        // comes from this row's confirm alone.
        Record() = fresh;
        SetCoins(50);
        Open({Option(db->clothAssets[1], c.nextBlock, c.key)}, EBodySlot::CLOTH);
        // Set on the carousel directly, after LoadMenu has run, so that filling the menu cannot
        // overwrite it.
        menu->element = true;
        menu->Submit();
        StepSeconds(2.5);
        EXPECT_EQ(Forks(), std::vector<std::string>{c.fork});
        EXPECT_EQ(Record().Element, 1);
        EXPECT_EQ(LastSaved()["Stories"]["QY_Cover"]["Element"], 1);
    }
}

TEST_F(ChoiceSubmitTest, RoomSetsTheStringVariableWithTheShortType) {
    flowchart->AddVariable<Quillon::StringVariable>("Room", "old");
    auto room = Item(EBodySlot::ROOM, 2, "loft", 0, "loft_pic");
    Open({Option(room)}, EBodySlot::ROOM);
    // The ratio is width over height of the option's picture, 200 / 100 = 2.
    EXPECT_FLOAT_EQ(menu->roomImage->GetObject().Get<engine::UiAspect>()->ratio, 2.0f);
    EXPECT_TRUE(menu->roomImage->GetObject().IsActive());
    EXPECT_FALSE(menu->tc->IsActive());
    menu->Submit();
    // The variable changes inside Submit, without waiting for the particle effect, so no frame is
    // stepped first. Its new value is the name of the room's picture, not the item id.
    EXPECT_EQ(flowchart->GetStringVariable("Room"), "loft_pic");
    auto* saved = Record().GetVariable("Room");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->value, "loft_pic");
    // A room choice saves the type name without its namespace, whereas variable effects save the
    // long form, "Quillon.StringVariable". Each path has to keep its own spelling, as both end up
    // in the player's saved record.
    EXPECT_EQ(saved->type, "StringVariable");
    EXPECT_TRUE(log.Contains("CREATE/UPDATE ROOM VARIABLE Room new value -> loft_pic"));
}

TEST_F(ChoiceSubmitTest, OnlyTheFirstApplicableEffectApplies) {
    auto& love = flowchart->AddVariable<Quillon::IntegerVariable>("Love", 1);
    auto& hate = flowchart->AddVariable<Quillon::IntegerVariable>("Hate", 1);
    auto& mood = flowchart->AddVariable<Quillon::StringVariable>("Mood", "calm");
    auto alias = [](const std::string& key) {
        auto a = std::make_shared<StoryAsset>();
        a->assetID = key;
        return a;
    };
    AffectedVariable missing; // names no flowchart variable: skipped
    missing.variableasset = alias("Nobody");
    AffectedVariable addLove;
    addLove.variableasset = alias("Love");
    addLove.setOperator = Quillon::SetOperator::Add;
    addLove.variableValue = 2;
    // Copies operator and amount, so this effect would raise its variable to 3 as well if it were
    // applied.
    AffectedVariable addHate = addLove;
    addHate.variableasset = alias("Hate");
    Choice option = Option(db->clothAssets[0]);
    // The first entry names no variable and is logged, the second names one the flowchart does not
    // have, and both are skipped. The third applies, 1 + 2 = 3, and ends the search, so the fourth
    // leaves its variable at 1.
    option.affectedVariables = {AffectedVariable{}, missing, addLove, addHate};
    Open({option}, EBodySlot::CLOTH);
    menu->Submit();
    EXPECT_EQ(love.value, 3);
    EXPECT_EQ(hate.value, 1);
    EXPECT_TRUE(log.Contains("No variable name"));
    auto* saved = Record().GetVariable("Love");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->value, "3");
    EXPECT_EQ(saved->type, "Quillon.IntegerVariable");

    // A variable pair keeps its own kind: a text variable is saved as text, not as an integer.
    AffectedVariable setMood;
    setMood.varibles.variable = mood.GetHandle<Quillon::Variable>();
    // Text values sit in the shared "others" part of the data and are reached through Edit(). The
    // operator keeps its default, which here replaces the old text.
    setMood.varibles.data.others.Edit().stringData.val = "happy";
    // Called directly, without an opening or a confirm, to test the rule alone. The valid first
    // effect again keeps the second from applying.
    menu->AffectVariables({setMood, addHate});
    EXPECT_EQ(mood.value, "happy");
    EXPECT_EQ(hate.value, 1);
    auto* savedMood = Record().GetVariable("Mood");
    ASSERT_NE(savedMood, nullptr);
    EXPECT_EQ(savedMood->value, "happy");
    EXPECT_EQ(savedMood->type, "Quillon.StringVariable");
    EXPECT_TRUE(log.Contains("Mood Changed from calm to happy"));
}

// The whole road: the command covers the screen, opens the carousel, and after the confirm the
// particle effect and the white fade close it; the command's block goes on and the target block
// starts at the end of that frame.
TEST_F(ChoiceSubmitTest, TheCommandOpensAndTheConfirmClosesAndStartsTheTarget) {
    TraceBlock("Garden", {"garden"});
    auto& main = flowchart->AddBlock("Main");
    auto& command = main.AddCommand<ChoiceMenuCommand>();
    command.affectedBodySlot = EBodySlot::CLOTH;
    command.choices = {Option(db->clothAssets[1], "Garden")};
    // The trace behind the choice command shows when the command lets its own block go on.
    main.AddCommand<TraceCommand>(journal, "after");
    std::vector<bool> states;
    ChoiceMenu::OnChoiceMenuStateChanged.Subscribe([&](bool open) { states.push_back(open); });
    SetCoins(50);

    flowchart->ExecuteBlock(&main);
    // Executing the block only starts covering the screen. The carousel appears once the cover is
    // complete, so that the player does not see it being filled.
    EXPECT_FALSE(menu->GetObject().IsActive());
    StepSeconds(0.8);
    EXPECT_TRUE(menu->GetObject().IsActive());
    EXPECT_EQ(menu->choiceLabel->Text(), "coat text");
    StepSeconds(0.8);
    // After 1.6 s in all the cover has cleared again and the carousel can be seen, while the
    // command still holds its block.
    EXPECT_FLOAT_EQ(Quillon::CameraManager::Instance()->FadeAlpha(), 0.0f);
    EXPECT_TRUE(journal.empty()) << "the block waits for the carousel";

    menu->submitButton->Click();
    // Half a second for the particle effect and 0.8 s for the fade that hides the closing; the
    // fade away from white is stepped separately below.
    StepSeconds(0.5 + 0.8);
    EXPECT_FALSE(menu->GetObject().IsActive());
    // The target starts at the end of the closing frame; the waiting block's routine takes the
    // continue at its next step, one frame on.
    EXPECT_EQ(journal, (std::vector<std::string>{"garden", "after"}));
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(Quillon::CameraManager::Instance()->FadeAlpha(), 0.0f);
    // The whole run must announce one opening and one closing, with no extra change while the
    // command activates and fills the carousel.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(Forks(), std::vector<std::string>{"Garden"});
}

// The shipped template: a scene without a carousel gets a copy of "Prefabs/ChoiceMenu", which sets
// itself up before its first filling and runs the whole confirm.
class ChoiceMenuTemplateTest : public StoryFlowchartFixture {
protected:
    ChoiceMenuTemplateTest() {
        // The template is loaded from a file by component type, so the game's types have to be
        // registered before the carousel is first asked for.
        RegisterGameContent();
        const auto shell = std::filesystem::path(STORIES_FIXTURES) / "../../content/shell";
        // Maps a store key to a JSON file in the shell content folder: "Prefabs/ChoiceMenu"
        // becomes Prefabs/ChoiceMenu.json there. Returning nothing for a missing file tells the
        // store that the key has no file here.
        engine::AssetStore::Shared().SetLocator(
            [shell](const std::string& key) -> std::optional<std::filesystem::path> {
                if (auto file = shell / (key + ".json"); std::filesystem::exists(file)) return file;
                return std::nullopt;
            });
        auto& dbObject = host.CreateObject("StoryDB");
        dbObject.SetTag("STORY_DB");
        db = &dbObject.Add<StoryDB>();
        db->clothAssets = {Item(EBodySlot::CLOTH, 0, "dress", 0, "dress_pic"),
                           Item(EBodySlot::CLOTH, 1, "coat", 30, "coat_pic")};
        BindCurrentStory();
        StepFrames(1);
    }
    TestCloud cloud;
    StoryDB* db = nullptr;
};

TEST_F(ChoiceMenuTemplateTest, TheTemplateIsMadeOnceAndConfirms) {
    // The scene holds no carousel, so this call makes one. The later call must return the same
    // object, or every choice would leave another copy behind.
    ChoiceMenu* menu = ChoiceMenu::GetMenuDialog();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetObject().Name(), "ChoiceMenu");
    EXPECT_FALSE(menu->GetObject().IsActive());
    EXPECT_EQ(ChoiceMenu::GetMenuDialog(), menu);

    Player::Instance().SetCoinsSilent(40);
    menu->GetObject().Activate(true);
    menu->LoadMenu({Option(db->clothAssets[0]), Option(db->clothAssets[1])}, EBodySlot::CLOTH, flowchart, nullptr,
                   nullptr, nullptr, nullptr, false, "");
    EXPECT_EQ(menu->choiceLabel->Text(), "dress text");
    // The cloth layer takes the picture of the option on show, which also proves that the
    // template's references survived the copying.
    EXPECT_EQ(menu->clothImage->sprite->name, "dress_pic");
    EXPECT_EQ(menu->submitButtonText->Key(), "Select");
    menu->rightButton->Click();
    EXPECT_EQ(menu->choiceLabel->Text(), "coat text");
    EXPECT_EQ(menu->priceText->Text(), "30");
    StepFrames(10); // the cross-fade runs out
    EXPECT_EQ(menu->clothImage->sprite->name, "coat_pic");

    menu->submitButton->Click();
    // Sixty frames of 0.05 s make 3 s, enough for the template's own particle effect and the fades
    // to run out.
    for (int i = 0; i < 60; ++i) host.Step(0.05);
    EXPECT_FALSE(menu->GetObject().IsActive());
    // The coat on show was bought, not the free dress the carousel opened with: 40 - 30 = 10.
    EXPECT_EQ(Player::Instance().Coins(), 10);
    EXPECT_EQ(Player::GetOrCreatePurchasedItems("QY_Cover").purchasedCloth, std::vector<int>{1});
}
