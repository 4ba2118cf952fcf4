#pragma once
#include "common/Global.h"
#include "engine/SingleInstance.h"
#include <memory>
#include <string>
#include <vector>

#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "story/runtime/choices/OptionButton.h"

class CoinsPanel;

namespace Quillon {

class Block;

// The list of options that consecutive Menu commands build, with prices in coins and an optional
// countdown. Two modes: with an `OptionFree` template it makes one copy per option (template mode);
// without one it reuses its own child buttons in order (button mode).
//
// The options stay on screen while the block goes on; a click or the end of the countdown clears
// them, and only one of the two happens.
class MenuDialog : public engine::Component {
public:
    static constexpr double RefusedShakeSeconds = 0.5;

    bool autoSelectFirstButton = false;
    engine::Handle<OptionButton> OptionFree;
    engine::Handle<OptionButton> OptionPay;
    std::vector<engine::Handle<engine::UiButton>> cachedButtons; // every button below, gathered at start
    std::shared_ptr<engine::Sprite> freeChoiceSprite;
    std::shared_ptr<engine::Sprite> paidChoiceSprite;
    engine::Colour paidTextColor = engine::Colour::White();
    engine::Colour freeTextColor = engine::Colour::White();
    engine::Handle<engine::UiSlider> cachedSlider; // from the scene's countdown holder
    engine::Handle<engine::UiText> countdownText;  // from the scene's countdown holder
    engine::Handle<CoinsPanel> coinsPanel;
    int nextOptionIndex = 0;

    static inline engine::SingleInstance<MenuDialog> ActiveMenuDialog;

    // One option on show: its label as shown, its price (0 when free or bought before) and the
    // button that picks it.
    struct OfferedOption {
        std::string label;
        int price = 0;
        engine::Handle<engine::UiButton> button;
    };

    // The active dialog; else the first one in play (in the order they came in); else a copy of
    // "Prefabs/MenuDialog" (inactive). The one found or made becomes the active dialog. Null when there is none at all.
    static MenuDialog* GetMenuDialog();

    // The buttons below the dialog; gathered on first use when the dialog has not started yet.
    const std::vector<engine::Handle<engine::UiButton>>& CachedButtons() {
        if (!prepared_) Prepare();
        return cachedButtons;
    }
    engine::UiSlider* CachedSlider() const { return cachedSlider.Get(); }
    void SetActive(bool active);
    bool IsActive() const;
    int DisplayedOptionsCount() const;
    // The options on show since the last clear, in the order they were added (hidden ones left out).
    const std::vector<OfferedOption>& OfferedOptions() const { return offered_; }

    // Adds one option; always true. An option with a price of 1 or more is paid; `commandId` is the
    // Menu command's item id, the key of the purchase in the story record.
    bool AddOption(std::string text, bool interactable, bool hideOption, Block* targetBlock, int price, int commandId);
    // Removes every option, stops the countdown, hides the slider and the coins panel.
    void Clear();
    // The say line above the options fades out once its text is done.
    void HideSayDialog();
    void OpenShop();

    // Starts the countdown: when it runs out the options are cleared and one of the blocks (chosen at
    // random) starts from `startIndex`. Needs the countdown slider.
    void ShowTimer(float seconds, std::vector<Block*> blocks, int startIndex);

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // The dialogs in play, in the order they came in: the lookup of a dialog is then no walk of
    // every component of the scenes (an episode's flowchart holds a great many).
    static inline common::Global<std::vector<engine::Handle<MenuDialog>>> inPlay_;

    struct Pick {
        int price = 0;
        int commandId = -1;
        engine::Handle<Block> target;
        engine::Handle<engine::Object> option;
    };

    // Gathers the buttons and the countdown and coins parts; runs once, on start or on first use
    // (a dialog made from its resource gets its first option before its start pass).
    void Prepare();
    void OptionClicked(const Pick& pick);
    void StopTimedRoutines();
    void TimeOutEnded(std::vector<engine::Handle<Block>> blocks, int startIndex);
    engine::Routine WaitForTimeout(float seconds, std::vector<engine::Handle<Block>> blocks, int startIndex);
    bool IsTemplate(const engine::Object& object) const;

    bool prepared_ = false;
    std::vector<OfferedOption> offered_;
    engine::RoutineId timeoutRoutine_ = 0;
    bool endingTimeout_ = false;
};

} // namespace Quillon
