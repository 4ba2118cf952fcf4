#pragma once
#include "common/Global.h"
#include "engine/SingleInstance.h"
#include <memory>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/display/MotionGraph.h"
#include "engine/display/ParticleFx.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLocalized.h"
#include "engine/ui/UiText.h"
#include "player/records/EBodySlot.h"
#include "story/runtime/choices/Choice.h"
#include "story/scene/SwipeDetector.h"

class StoryDB;
class SwitchUIObject;

namespace Quillon {

class Block;
class Character;
class ChoiceMenuCommand;
class Flowchart;

// The priced choice carousel of an episode scene: one option at a time with a picture, a label and a
// coin price, paged with the arrow buttons (or swipes) and confirmed with the submit button.
// Confirming pays for the option through ChoicePurchase (owned items are free), applies the option's
// first applicable variable effect, plays the particle effect and, when it stops, closes behind a
// white fade and starts the option's block.
//
// It lives in the scene (or comes from the template "Prefabs/ChoiceMenu"), deactivates itself when
// it first wakes and is activated by ChoiceMenuCommand.
class ChoiceMenu : public engine::Component {
public:
    static inline engine::SingleInstance<ChoiceMenu> ActiveMenuDialog;
    // Raised when the carousel closes (no arguments); the opening command continues on it.
    static inline common::Global<Event<>> OnHided;
    // true when the carousel opens, false when it closes (the in-story overlay listens).
    static inline common::Global<Event<bool>> OnChoiceMenuStateChanged;

    engine::Handle<engine::ParticleFx> Particle;
    engine::Handle<ChoiceMenuCommand> choiceCommand;
    engine::Handle<::StoryDB> storyDB;
    std::vector<Choice> choices;
    EBodySlot affectedBodySlot = EBodySlot::UNUSABLE;
    engine::Handle<engine::UiText> choiceLabel;
    engine::Handle<engine::UiLocalized> submitButtonText;
    engine::Handle<engine::UiText> coinText;
    engine::Handle<engine::UiText> priceText;
    engine::Handle<engine::MotionGraph> CoinAnim; // integer "coin": 1 shows the coin display, 2 hides it
    engine::Handle<engine::UiButton> submitButton, leftButton, rightButton;
    engine::Handle<engine::Object> eyeButton;
    engine::Handle<SwitchUIObject> UIPanel;
    engine::Handle<engine::UiImage> characterImages, characterHair, emoImage, clothImage, choiceImage, coinImage,
        characterJewelry, roomImage, characterImage;
    engine::Handle<engine::Object> tc; // holds the hero preview's layers
    engine::Handle<Flowchart> fwm;
    engine::Handle<Block> targetBlock;
    float _timerAnim = 0.1f;
    float _delay = 0.1f;
    bool element = false;
    std::string varible;
    engine::Handle<engine::UiImage> _lastImage; // the cross-fade copy of the preview picture

    // The carousel: the active one, else the first in the loaded scenes, else a copy of the template
    // "Prefabs/ChoiceMenu" (inactive, named "ChoiceMenu"); null when none can be had.
    static ChoiceMenu* GetMenuDialog();

    void LoadMenu(const std::vector<Choice>& list, EBodySlot slot, Flowchart* flowchart, ChoiceMenuCommand* command,
                  std::shared_ptr<const engine::Sprite> cloth, std::shared_ptr<const engine::Sprite> hair,
                  std::shared_ptr<const engine::Sprite> accessory, bool elementFlag, const std::string& variable);
    void LoadMenu(const std::vector<Choice>& list, EBodySlot slot, Flowchart* flowchart, ChoiceMenuCommand* command,
                  Character* character, bool elementFlag, const std::string& variable);
    // Shows one option; after the confirm the carousel stays on the confirmed one.
    void LoadChoice(int index);
    void NextChoice() { LoadChoice(choiceID_ + 1); }
    void PrevChoice() { LoadChoice(choiceID_ - 1); }
    // A swipe: Left shows the previous option, Right the next; anything else does nothing.
    void DetectSwipeHorizontal(const SwipeData& swipe);

    // Always within the option list: past the end gives 0, below 0 the last index.
    int CurrentChoiceID() const { return choiceID_; }
    void CurrentChoiceID(int value);

    void CheckIsChoiceAvalible(int price);
    void OnPlayerCoinsUpdate(int change, int previous);
    // Confirms the current option, once per opening; an unowned option the player cannot pay for
    // changes nothing.
    void Submit();
    void AffectVariables(const std::vector<AffectedVariable>& effects);

    // Whether the open story's record owns the option's item (such an option is free).
    bool IsOwned(const Choice& choice) const;
    // Whether the option is given for nothing since nothing could remember it was bought.
    bool Unremembered(const Choice& choice) const;
    // What confirming the option takes: nothing when it is owned or given, else its price.
    int CostOf(const Choice& choice) const;
    // The current option; null while there are none.
    const Choice* Current() const;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void StopListening(); // coins and swipes
    void Fill(const std::vector<Choice>& list, EBodySlot slot, Flowchart* flowchart, ChoiceMenuCommand* command,
              bool elementFlag, const std::string& variable);
    void ShowPreviewFor(EBodySlot slot);
    engine::UiImage* PreviewImage() const;
    void SetCoinAnim(int value);
    void EnableArrows(bool on);
    void Close();
    // A room option names its picture in the story variable `varible` and redraws the background.
    void SetRoom(const Choice& choice);

    int choiceID_ = 0;
    bool open_ = false;
    bool submitted_ = false;
    Subscription coins_;
    Subscription swipe_;
    std::vector<std::pair<engine::Handle<engine::UiButton>, Event<>::Token>> arrowTokens_;
};

} // namespace Quillon

// The overlay and the tests name the carousel without the framework's namespace.
using ChoiceMenu = Quillon::ChoiceMenu;
