#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "common/Event.h"
#include "common/Global.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "engine/SingleInstance.h"
#include "engine/display/ParticleFx.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "player/records/EBodySlot.h"
#include "story/assets/catalogue/StoryDB.h"

class PurchasedItems;
class StoryData;
class SwitchUIObject;

namespace Quillon {
class Block;
class Flowchart;
} // namespace Quillon

// The in-story look panel: the player dresses the hero with a carousel per slot (body type, hair,
// cloth, accessory) over a live preview, and submits. Submitting pays for every chosen item that has
// a price and is not owned yet, records them as owned and the look into the story's save slot in
// one whole-record save, plays the particle effect and, when it stops, closes behind a white fade
// and starts the block the opening command named. There is no cancel.
//
// The panel is shown only by Open: one that wakes otherwise hides itself.
class CharacterUI : public engine::Component {
public:
    static inline engine::SingleInstance<CharacterUI> instance;
    // Raised after every item shown, with the active slot and the carousel position.
    static inline common::Global<Event<EBodySlot, int>> OnCharacterSlotChange;
    // true when the panel is shown, false when it is hidden.
    static inline common::Global<Event<bool>> CharacterUIState;

    engine::Handle<::StoryDB> storyDB; // the scene's first catalogue when not set
    engine::Handle<engine::ParticleFx> Particle;
    engine::Handle<SwitchUIObject> ggWardrobe; // the sliding panel body, closed on submit
    StoryDB::List currentAssets;               // the carousel of the active slot
    std::map<EBodySlot, int> currentChoices;   // the chosen item id per slot
    int activeSlot = 0;                        // an EBodySlot number; 0 before the first tab
    int choiceID = -1;                         // the carousel position on show; -1 for none
    engine::Handle<Quillon::Flowchart> fwm;
    engine::Handle<Quillon::Block> targetBlock;
    engine::Handle<engine::UiText> choiceLabel;
    engine::Handle<engine::UiText> priceText; // the price of the item on show; hidden when it is free or owned
    engine::Handle<engine::UiButton> submitButton, leftButton, rightButton;
    engine::Handle<engine::UiImage> characterImages, hairImage, clothImage, jewelryImage;
    float _timerAnim = 0.1f;
    float _delay = 0.1f;
    engine::Handle<engine::UiImage> _lastImage; // the cross-fade copy of the active layer

    // Stores where the story goes on after the submit and shows the panel.
    void Open(Quillon::Block* block, Quillon::Flowchart* flowchart);
    void PrevChoice() { GetChoice(false); }
    void NextChoice() { GetChoice(true); }
    void GetChoice(bool forward);
    void SwitchSlot(int slot);
    // Shows the item at `choiceID` in the active slot and makes it that slot's choice.
    void LoadChoice();
    // Pays for and keeps the chosen look, once per showing.
    void Submit();

    bool IsShown() const { return shown_; }
    bool Submitted() const { return submitted_; }
    // What the item costs the player in this showing: 0 when the story record owns it or the hero
    // wore it when the panel was shown, else its price (never below 0).
    int PriceOf(EBodySlot slot, const StoryAsset& item) const;
    // The sum the submit takes: every slot's chosen item at PriceOf.
    std::int64_t Due() const;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    ::StoryDB* Catalogue() const;
    void StopListening(); // swipes, tabs, coins and the language
    void EnableTabs(bool on);
    void FillChoices();
    void ShowCurrentLook();
    std::shared_ptr<StoryAsset> ItemOnShow() const; // null when nothing of the active tab is on show
    // An item's picture on the body type chosen in the panel, the one the submit dresses her in.
    std::shared_ptr<engine::Sprite> PictureOnShow(const StoryAsset& item) const;
    void ShowChosenOnBody(); // the chosen hair and cloth again, after a change of body type
    // The name in the language now, the price and the submit; blank for a tab with nothing on show.
    void ShowNameAndPrice();
    void ShowSubmit();
    void KeepLook(PurchasedItems& record, StoryData& data);
    engine::UiImage* ActiveLayer() const;
    engine::UiText* SubmitLabel() const;
    void Close();
    void DropCrossFade();

    bool opening_ = false;
    bool shown_ = false;
    bool submitted_ = false;
    std::map<EBodySlot, int> worn_; // the look when the panel was shown
    Subscription swipe_, slotChange_, coins_, language_;
    std::vector<std::pair<engine::Handle<engine::UiButton>, Event<>::Token>> buttonTokens_;
};

void RegisterCharacterUI(engine::ComponentRegistry& registry);
