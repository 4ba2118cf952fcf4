#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiText.h"
#include "player/records/PurchasedItems.h"

class Cover;
namespace engine {
class Tween;
}

// One card of the save-slot panel: the slot's name (the player may type one), the episode it has
// reached, the story's cover, the story's main variables in that playthrough, and a button that
// selects the slot, or buys it while it is locked.
class SlotStoryView : public engine::Component {
public:
    engine::Handle<engine::UiImage> _storyCover;
    engine::Handle<engine::UiImage> _lockImage; // covers a locked card; its first child is the lock icon
    engine::Handle<engine::UiText> _episodeLabel;
    engine::Handle<engine::UiButton> _button; // with a text label
    std::string _variablePrefab;              // template of a row carrying a VariableMenu
    engine::Handle<engine::Object> _variableContainer;
    engine::Handle<engine::UiInput> _inputField;
    // The slot shown, by id: the record is looked up on every use, as a save or a reload may replace it.
    int Slot = -1;
    std::shared_ptr<engine::Tween> _ld; // the name field's pulse

    void SetSlot(const PurchasedItems::StorySlot& slot);
    // Selects the slot and labels it (and only it) "Selected". Nothing is saved here.
    void Set(const PurchasedItems::StorySlot& slot);
    // Shows a slot just bought as open.
    void Buy(const PurchasedItems::StorySlot& slot);
    void CreateVariablesView(const PurchasedItems::StorySlot& slot, const Cover& cover);

    // The button: selects an open slot, buys a locked one the coins pay for, or opens the shop.
    void OnButton();
    // Opens and selects the slot, then takes its price (the purchase road): its one save carries the
    // slot, its fresh playthrough and the selection too. False, with nothing changed, when the coins fall
    // short of the price or there is no such slot.
    static bool BuySlot(PurchasedItems& record, int id, int price);

    // The record of the story open in the preview; null without one.
    static PurchasedItems* Record();
    // The configured price of a slot; null when the scene configures no such slot.
    static const int* Price(int id);

protected:
    void OnDestroyed() override;

private:
    PurchasedItems::StorySlot* Shown() const;
    void SetLabel(const std::string& text);
    void OnName(const std::string& typed);
    void Pulse();
    void StopPulse();

    Subscription nameChanged_;
    Event<>::Token click_ = 0;
    bool clickWired_ = false;
};
