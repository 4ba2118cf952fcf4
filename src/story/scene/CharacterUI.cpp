/*
 * Runs a dressing panel from showing to closing. Open activates the object, OnEnabled takes the
 * saved look as both the current picks and the free baseline `worn_`, and SwitchSlot fills the
 * carousel for one body slot. Paging goes through GetChoice to LoadChoice, which previews the
 * item, stores it in `currentChoices` and refreshes name, price and submit. Submit charges what
 * Due adds up from those picks, has KeepLook write them into the records, then closes directly or
 * once the particle effect ends. `submitted_` blocks paging, tab changes and a second payment from
 * then until the next showing.
 */
#include "story/scene/CharacterUI.h"

#include <algorithm>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiCrossFade.h"
#include "engine/ui/UiGroup.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "player/Player.h"
#include "player/purchase/Purchase.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/AccessoryItems.h"
#include "story/assets/characters/ExtendedHero.h"
#include "story/assets/current/Story.h"
#include "story/runtime/choices/ChoicePurchase.h"
#include "story/runtime/say/WaitUntilMouseClick.h"
#include "story/runtime/views/CloseBehindWhite.h"
#include "story/runtime/views/EpisodeOverlay.h"
#include "story/scene/CarouselStep.h"
#include "story/scene/SwipeDetector.h"
#include "story/scene/UICharacterButton.h"
#include "widgets/OnParticleStopped.h"
#include "widgets/SwitchUIObject.h"

using engine::Log;

namespace {

// The slots that make up a look. Due and KeepLook both walk this list, so what is charged and what
// is recorded as owned cover the same slots.
constexpr EBodySlot LookSlots[] = {EBodySlot::TYPE, EBodySlot::HAIR, EBodySlot::CLOTH, EBodySlot::ACCESSORY};

// Begins with a space because it is appended to the submit word: a price of 120 after "Select"
// reads "Select 120", followed by the inline sprite.
std::string PriceTag(std::int64_t price) { return " " + std::to_string(price) + "<sprite=0>"; }

} // namespace

// ---- lifecycle ----

void CharacterUI::OnWake() {
    // Claims the single instance that OnDestroyed gives back. The button actions added below last
    // as long as the component, unlike the subscriptions in OnEnabled, which last for one showing.
    instance.Take(*this);
    FillChoices();
    auto self = GetHandle<CharacterUI>();
    const auto bind = [&](const engine::Handle<engine::UiButton>& button, void (CharacterUI::*operation)()) {
        if (auto* b = button.Get())
            buttonTokens_.emplace_back(button, b->AddClickAction([self, operation] {
                // The action holds a handle, not `this`, so a click arriving after the panel is
                // gone finds null and does nothing.
                if (auto* panel = self.Get()) (panel->*operation)();
            }));
    };
    bind(leftButton, &CharacterUI::PrevChoice);
    bind(rightButton, &CharacterUI::NextChoice);
    bind(submitButton, &CharacterUI::Submit);
    // Activating the object in Open can be what wakes it, so `opening_` must be set by then;
    // otherwise the panel would hide itself in the middle of being opened.
    if (!opening_) GetObject().Activate(false); // shown only by Open
}

void CharacterUI::OnEnabled() {
    shown_ = true;
    submitted_ = false;
    EnableTabs(true);
    // A command may have changed the look since the last showing: start from the look worn now,
    // or the submit would write the older picks back over it.
    FillChoices();
    // A copy, not a reference: `currentChoices` changes with each page, while PriceOf needs the
    // starting look to keep it free for the whole showing.
    worn_ = currentChoices;
    if (auto* hint = WaitUntilMouseClick::instance.Get()) hint->show = false;
    auto self = GetHandle<CharacterUI>();
    swipe_ = SwipeDetector::OnSwipe().Connect([self](const SwipeData& swipe) {
        CharacterUI* panel = self.Get();
        if (!panel) return;
        if (swipe.Direction == SwipeDirection::Left) panel->PrevChoice();
        else if (swipe.Direction == SwipeDirection::Right) panel->NextChoice();
    });
    slotChange_ = UICharacterButton::OnSlotChange.Connect([self](int slot) {
        if (auto* panel = self.Get()) panel->SwitchSlot(slot);
    });
    // Coins may arrive while the panel is up. Only the submit depends on the balance, so the
    // picture and the item's price stay as they are.
    coins_ = Player::OnCoinChange.Connect([self](int, int) {
        if (auto* panel = self.Get()) panel->ShowSubmit();
    });
    language_ = engine::Localization::LanguageChanged().Connect([self](const std::string&) {
        if (auto* panel = self.Get()) panel->ShowNameAndPrice();
    });
    // The body-type tab takes the focus: the panel always opens on the body type, its carousel
    // built again on the choices just taken.
    activeSlot = 0;
    // `activeSlot` was set to 0 just above because SwitchSlot ignores the slot that is already
    // active. Should this call already reach SwitchSlot through the subscription, the direct call
    // further down returns at once; if not, that one builds the carousel.
    UICharacterButton::ChangeSlot(static_cast<int>(EBodySlot::TYPE));
    CharacterUIState.Raise(true);
    for (const auto& [slot, id] : currentChoices) Log::Info(Log::Format("{0} {1}", EBodySlotName(slot), id));
    // Puts the saved look on all the layers first, since the SwitchSlot below loads only the
    // body-type item and, with it, the chosen hair and cloth.
    ShowCurrentLook();
    SwitchSlot(static_cast<int>(EBodySlot::TYPE));
    Log::Info(std::to_string(currentChoices[EBodySlot::CLOTH]));
    ShowSubmit();
}

void CharacterUI::OnDisabled() {
    // OnWake can deactivate a panel that was never shown. Without this test the hint would be
    // switched on and a "hidden" event raised with no "shown" event before it.
    if (!shown_) return;
    shown_ = false;
    if (auto* hint = WaitUntilMouseClick::instance.Get()) hint->show = true;
    CharacterUIState.Raise(false);
    StopListening();
}

void CharacterUI::StopListening() {
    swipe_.Reset();
    slotChange_.Reset();
    coins_.Reset();
    language_.Reset();
}

void CharacterUI::EnableTabs(bool on) {
    std::vector<UICharacterButton*> tabs;
    GetObject().FindAllInChildren(tabs, true);
    for (auto* tab : tabs)
        if (auto* button = tab->GetObject().Get<engine::UiButton>()) button->interactable = on;
}

void CharacterUI::OnDestroyed() {
    // The buttons are objects of their own and may outlive the panel, so its actions are removed
    // by token, which leaves actions added by others in place.
    instance.Release(*this);
    for (auto& [button, token] : buttonTokens_)
        if (auto* b = button.Get()) b->RemoveClickAction(token);
    buttonTokens_.clear();
    StopListening();
}

void CharacterUI::FillChoices() {
    const StoryData* data = Story::GetStoryData();
    // Without story data the picks stay as they were instead of being cleared.
    if (!data) return;
    currentChoices[EBodySlot::TYPE] = data->currentRace;
    currentChoices[EBodySlot::HAIR] = data->currentHair;
    currentChoices[EBodySlot::CLOTH] = data->currentCloth;
    currentChoices[EBodySlot::ACCESSORY] = data->currentJewelry;
}

// A null block or flowchart becomes an empty handle. If the panel is already up it is switched off
// and on again, so that OnEnabled runs anew and resets the picks, the tabs and `submitted_`.
void CharacterUI::Open(Quillon::Block* block, Quillon::Flowchart* flowchart) {
    targetBlock = block ? block->GetHandle<Quillon::Block>() : engine::Handle<Quillon::Block>();
    fwm = flowchart ? flowchart->GetHandle<Quillon::Flowchart>() : engine::Handle<Quillon::Flowchart>();
    if (GetObject().IsActive()) GetObject().Activate(false); // shown again from the start
    opening_ = true;
    GetObject().Activate(true);
    opening_ = false;
}

::StoryDB* CharacterUI::Catalogue() const { return storyDB ? storyDB.Get() : Story::GetStoryDB(); }

// ---- the carousel ----

void CharacterUI::ShowCurrentLook() {
    ::StoryDB* catalogue = Catalogue();
    // With no catalogue the layers keep the pictures they have.
    if (!catalogue) return;
    const auto put = [](const engine::Handle<engine::UiImage>& image, std::shared_ptr<engine::Sprite> sprite) {
        if (auto* i = image.Get()) i->sprite = std::move(sprite);
    };
    put(hairImage, catalogue->GetCurrentHairSprite());
    put(characterImages, catalogue->GetCurrentRaceSprite());
    put(clothImage, catalogue->GetCurrentClothSprite());
    put(jewelryImage, catalogue->GetJewelrySprite());
}

void CharacterUI::SwitchSlot(int slot) {
    // Ignoring the active slot also keeps a repeated tab press from reloading the item and
    // restarting its fade.
    if (submitted_ || slot == activeSlot) return;
    activeSlot = slot;
    const auto bodySlot = static_cast<EBodySlot>(slot);
    ::StoryDB* catalogue = Catalogue();
    currentAssets = catalogue ? catalogue->GetDefaultAssets(bodySlot) : StoryDB::List{};
    // The item worn when the panel opened stays in reach (one bought elsewhere may not be on offer
    // here): without it a player short of coins for every item on offer could never submit.
    const auto has = [&](int id) {
        return std::any_of(currentAssets.begin(), currentAssets.end(),
                           [id](const auto& asset) { return asset && asset->id == id; });
    };
    if (const auto worn = worn_.find(bodySlot); catalogue && worn != worn_.end() && !has(worn->second))
        if (auto item = catalogue->GetAsset(worn->second, bodySlot)) currentAssets.push_back(std::move(item));
    const int chosen = currentChoices.count(bodySlot) ? currentChoices[bodySlot] : -1;
    const auto found = std::find_if(currentAssets.begin(), currentAssets.end(),
                                    [&](const auto& asset) { return asset && asset->id == chosen; });
    // -1 means the chosen item is not in the list. Paging still works from there: forward goes to
    // 0, and back gives -2, which Wrap turns into the last item.
    choiceID = found == currentAssets.end() ? -1 : static_cast<int>(found - currentAssets.begin());
    // The copy belongs to the layer of the slot being left, so it goes at once; LoadChoice would
    // otherwise fade it out behind the new tab's item.
    DropCrossFade();
    LoadChoice();
}

// With 4 items, forward from 3 gives 4 and wraps to 0, and back from 0 gives -1 and wraps to 3. An
// empty list gives -1, and LoadChoice then only blanks the name and price.
void CharacterUI::GetChoice(bool forward) {
    if (submitted_) return; // the closing moments must not page away from what was paid for
    choiceID += forward ? 1 : -1;
    Log::Info(Log::Format("{0} {1}", activeSlot, choiceID));
    choiceID = carousel::Wrap(choiceID, static_cast<int>(currentAssets.size()));
    LoadChoice();
}

// Null for accessories, which LoadChoice draws through AccessoryItems instead of a single image.
// Body type is the default case.
engine::UiImage* CharacterUI::ActiveLayer() const {
    switch (static_cast<EBodySlot>(activeSlot)) {
    case EBodySlot::CLOTH:
        return clothImage.Get();
    case EBodySlot::HAIR:
        return hairImage.Get();
    case EBodySlot::ACCESSORY:
        return nullptr;
    default:
        return characterImages.Get();
    }
}

std::shared_ptr<StoryAsset> CharacterUI::ItemOnShow() const {
    if (choiceID < 0 || choiceID >= static_cast<int>(currentAssets.size())) return nullptr;
    return currentAssets[static_cast<std::size_t>(choiceID)];
}

void CharacterUI::LoadChoice() {
    const auto slot = static_cast<EBodySlot>(activeSlot);
    const std::shared_ptr<StoryAsset> item = ItemOnShow();
    if (!item) {
        ShowNameAndPrice();
        return;
    }
    // Paging faster than the fade leaves an earlier copy behind. It is sent off here, before a new
    // one takes its place in `_lastImage`, as the handle can track only one.
    if (_lastImage) engine::UiCrossFade::FadeOutAndDestroy(_lastImage, _delay, _timerAnim);
    _lastImage.Reset();
    if (slot == EBodySlot::ACCESSORY) {
        auto* layers = GetObject().FindInChildren<AccessoryItems>(true);
        if (!layers) { // nothing to preview it on, so it is not chosen
            ShowNameAndPrice();
            return;
        }
        layers->ClearAll();
        layers->UpdateSkin(item);
    } else if (engine::UiImage* layer = ActiveLayer()) {
        // The picture shown so far stays behind the new one while it fades in.
        if (!layer->sprite) layer->sprite = PictureOnShow(*item);
        if (layer->GetObject().Parent()) _lastImage = engine::UiCrossFade::Begin(*layer, _timerAnim);
        layer->sprite = PictureOnShow(*item);
    }
    // Must come before ShowChosenOnBody, because PictureOnShow reads the body type from
    // `currentChoices`; the other way round, hair and cloth would be drawn for the previous body.
    currentChoices[slot] = item->id;
    if (slot == EBodySlot::TYPE) ShowChosenOnBody();
    ShowNameAndPrice();
    OnCharacterSlotChange.Raise(slot, choiceID);
}

// Falls back to the item's plain sprite when there is no catalogue or no body type has been chosen
// to look a variant up by.
std::shared_ptr<engine::Sprite> CharacterUI::PictureOnShow(const StoryAsset& item) const {
    ::StoryDB* catalogue = Catalogue();
    const auto type = currentChoices.find(EBodySlot::TYPE);
    if (!catalogue || type == currentChoices.end()) return item.GetSprite();
    return item.GetSprite(type->second, {&catalogue->typeAssets});
}

// Sets the sprites directly, without a cross-fade and without touching the picks. An id the
// catalogue does not know leaves its layer unchanged.
void CharacterUI::ShowChosenOnBody() {
    ::StoryDB* catalogue = Catalogue();
    if (!catalogue) return;
    for (const auto& [slot, layer] : {std::pair{EBodySlot::HAIR, hairImage}, {EBodySlot::CLOTH, clothImage}}) {
        const auto chosen = currentChoices.find(slot);
        if (chosen == currentChoices.end() || !layer) continue;
        if (auto item = catalogue->GetAsset(chosen->second, slot)) layer->sprite = PictureOnShow(*item);
    }
}

void CharacterUI::ShowNameAndPrice() {
    const std::shared_ptr<StoryAsset> item = ItemOnShow();
    if (auto* label = choiceLabel.Get()) {
        const std::string text = item ? engine::Localization::TextOrEmpty(item->assetID) : std::string();
        // An item with no translated text shows its own `textDescription` instead of an empty
        // label.
        label->SetText(!item ? std::string() : text.empty() ? item->textDescription : text);
    }
    if (auto* price = priceText.Get()) {
        const int cost = item ? PriceOf(static_cast<EBodySlot>(activeSlot), *item) : 0;
        price->GetObject().Activate(cost > 0);
        price->SetText(cost > 0 ? std::to_string(cost) + "  <sprite=0>" : std::string());
    }
    ShowSubmit();
}

// Destroys the copy immediately, where LoadChoice lets it fade. The handle may already be empty,
// which is fine.
void CharacterUI::DropCrossFade() {
    if (auto* copy = _lastImage.Get()) copy->GetObject().Destroy();
    _lastImage.Reset();
}

// ---- prices ----

int CharacterUI::PriceOf(EBodySlot slot, const StoryAsset& item) const {
    // What she wore on opening costs nothing even if no purchase is on record: paging from hair 3
    // to hair 5 and back to 3 brings the price back to 0.
    if (const auto worn = worn_.find(slot); worn != worn_.end() && worn->second == item.id) return 0;
    const PurchasedItems* record = Quillon::ChoicePurchase::Record();
    if (record && record->GotSlotItem(item.id, slot, EBodySlotName(slot))) return 0;
    // A negative price counts as 0, so it cannot lower the sum for the other slots in Due.
    return std::max(0, item.price);
}

// With a new hair at 30, the cloth she came in at 50 and an owned accessory, the sum is 30. A pick
// the catalogue cannot find adds nothing.
std::int64_t CharacterUI::Due() const {
    ::StoryDB* catalogue = Catalogue();
    if (!catalogue) return 0;
    std::int64_t due = 0; // wide: cloud prices near the int limit must not wrap into a free look
    for (EBodySlot slot : LookSlots) {
        const auto chosen = currentChoices.find(slot);
        if (chosen == currentChoices.end()) continue;
        if (auto item = catalogue->GetAsset(chosen->second, slot)) due += PriceOf(slot, *item);
    }
    return due;
}

engine::UiText* CharacterUI::SubmitLabel() const {
    auto* button = submitButton.Get();
    return button ? button->GetObject().FindInChildren<engine::UiText>(true) : nullptr;
}

// The text follows the sum: 0 gives the plain "Select" text, 120 within reach gives "Select" with
// the amount, and 120 out of reach gives "NoMoney" with the amount. Once submitted, the button
// stays off whatever the balance.
void CharacterUI::ShowSubmit() {
    const std::int64_t due = Due();
    const bool enough = Purchase::Affordable(due);
    if (auto* button = submitButton.Get()) button->interactable = enough && !submitted_;
    if (auto* label = SubmitLabel()) {
        using engine::Localization;
        if (due <= 0) label->SetText(Localization::TextOrKey("Select"));
        else label->SetText(Localization::TextOrKey(enough ? "Select" : "NoMoney") + PriceTag(due));
    }
}

// ---- submit ----

void CharacterUI::KeepLook(PurchasedItems& record, StoryData& data) {
    ::StoryDB* catalogue = Catalogue();
    // Only items that cost something now are added, so free and already owned ones get no new
    // entry. Each added item has a PriceOf of 0 from here on, which is why Submit takes the sum
    // beforehand.
    for (EBodySlot slot : LookSlots) {
        auto item = catalogue->GetAsset(currentChoices[slot], slot);
        if (item && PriceOf(slot, *item) > 0) record.AddSlotItem(item->id, slot);
    }
    const int type = currentChoices[EBodySlot::TYPE], hair = currentChoices[EBodySlot::HAIR],
              cloth = currentChoices[EBodySlot::CLOTH], jewelry = currentChoices[EBodySlot::ACCESSORY];
    // A race of 0 counts as a wardrobe not yet set, and only then are its other three fields
    // filled. The test has to come before the race is overwritten below.
    if (record.WardrobecurrentRace == 0) {
        record.WardrobecurrentJewelry = jewelry;
        record.WardrobecurrentCloth = cloth;
        record.WardrobecurrentHair = hair;
    }
    record.WardrobecurrentRace = type;
    data.currentJewelry = jewelry;
    data.currentCloth = cloth;
    data.currentHair = hair;
    data.currentRace = type;
    // Accessory id 0 leaves the per-slot map as it is.
    if (jewelry == 0) return;
    auto accessory = catalogue->GetAsset(jewelry, EBodySlot::ACCESSORY);
    if (!accessory) return;
    if (!data.CurrentJewelryDic) data.CurrentJewelryDic.emplace();
    auto& worn = *data.CurrentJewelryDic;
    if (accessory->GroupSkins.empty()) {
        if (!accessory->SlotSO) return;
        Log::Info("sET JEW " + accessory->SlotSO->ID);
        worn[accessory->SlotSO->ID] = accessory->id;
        return;
    }
    // A grouped accessory is stored as its members, each under its own slot id, replacing what
    // that slot held; entries for other slots remain.
    for (const auto& member : accessory->GroupSkins)
        if (member && member->SlotSO) worn[member->SlotSO->ID] = member->id;
}

void CharacterUI::Submit() {
    if (submitted_ || !shown_) return; // one submit per showing; a second tap changes nothing
    PurchasedItems* record = Quillon::ChoicePurchase::Record();
    StoryData* data = Story::GetStoryData();
    // KeepLook uses the catalogue without testing it, so its absence has to stop the submit here,
    // before any coins are taken.
    if (!record || !data || !Catalogue()) {
        Log::Error("Look panel: no story record or catalogue to keep the look in");
        return;
    }
    const std::int64_t due = Due();
    // Tested again although the button is disabled when coins are short, since Submit is public
    // and can be called without the button.
    if (!Purchase::Affordable(due)) {
        Log::Warning(
            Log::Format("Look panel: {0} coins do not pay for the look at {1}", Player::Instance().Coins(), due));
        ShowSubmit();
        return;
    }
    // Set before the purchase, so that a coin change reported during it reaches ShowSubmit with
    // the button already held off.
    submitted_ = true;
    ShowSubmit();
    EnableTabs(false); // the closing moments must not show another slot than what was paid for
    // The items, the look and the coins go in the purchase's one save.
    Purchase::Make(due, [this, record, data] { KeepLook(*record, *data); });
    ExtendedHero::OnCharacterRedraw.Raise(true);

    if (auto* panel = ggWardrobe.Get()) panel->Close();
    if (!Particle)
        if (auto* relay = engine::Host::Current().Find<OnParticleStopped>())
            if (auto* fx = relay->System()) Particle = fx->GetHandle<engine::ParticleFx>();
    // The effect can report its end only through a relay on its own object. Without one nothing
    // would call Close later, so the panel closes right away.
    OnParticleStopped* relay = Particle ? Particle->GetObject().Get<OnParticleStopped>() : nullptr;
    DropCrossFade();
    if (relay) {
        auto self = GetHandle<CharacterUI>();
        // Assigned before Play, so the end of even a very short effect is not missed.
        relay->action = [self] {
            if (auto* panel = self.Get()) panel->Close();
        };
        Particle->Play();
    } else {
        Close();
    }
}

void CharacterUI::Close() {
    auto self = GetHandle<CharacterUI>();
    const auto covered = [self] {
        CharacterUI* panel = self.Get();
        if (!panel) return;
        // The block is copied out before the panel is hidden, so starting it no longer depends on
        // the panel.
        const engine::Handle<Quillon::Block> block = panel->targetBlock;
        panel->GetObject().Activate(false);
        EpisodeOverlay::Show();
        Quillon::StartAtEndOfFrame(block);
    };
    // Without a camera manager there is no fade to close behind; the story still goes on.
    if (!Quillon::CloseBehindWhite(covered)) covered();
}

// The picks, the carousel and the active slot are not registered: they are built again on each
// showing, and the target block comes from Open.
void RegisterCharacterUI(engine::ComponentRegistry& registry) {
    registry.Register<CharacterUI>("CharacterUI")
        .Ref("storyDB", &CharacterUI::storyDB)
        .Ref("Particle", &CharacterUI::Particle)
        .Ref("ggWardrobe", &CharacterUI::ggWardrobe)
        .Ref("choiceLabel", &CharacterUI::choiceLabel)
        .Ref("priceText", &CharacterUI::priceText)
        .Ref("submitButton", &CharacterUI::submitButton)
        .Ref("leftButton", &CharacterUI::leftButton)
        .Ref("rightButton", &CharacterUI::rightButton)
        .Ref("characterImages", &CharacterUI::characterImages)
        .Ref("hairImage", &CharacterUI::hairImage)
        .Ref("clothImage", &CharacterUI::clothImage)
        .Ref("jewelryImage", &CharacterUI::jewelryImage)
        .Field("_timerAnim", &CharacterUI::_timerAnim)
        .Field("_delay", &CharacterUI::_delay);
}
