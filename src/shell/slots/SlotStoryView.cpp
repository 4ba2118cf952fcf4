/*
 * Runs one card of the slot list: it shows a slot of the current story, lets the player name it,
 * and selects or buys it. SetSlot fills the card and wires its input, after which OnName and
 * OnButton do the work. The card keeps only the slot's ID and looks the slot up in the player's
 * record through Shown each time, so it needs a current cover to act. A purchase goes through
 * BuySlot first, and only then do Buy and Set change the card.
 */
#include "shell/slots/SlotStoryView.h"

#include "common/Text.h"
#include "dialogs/ModalManager.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "player/Player.h"
#include "player/purchase/Purchase.h"
#include "player/purchase/ShopOpener.h"
#include "player/records/StoryConfigurator.h"
#include "shell/menu/StoryPreview.h"
#include "shell/shop/ShopScreen.h"
#include "shell/slots/SlotTweens.h"
#include "shell/slots/VariableMenu.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/current/Cover.h"
#include "story/runtime/looks/NameText.h"

using engine::Localization;
using engine::Log;

namespace {

// Code points a name never keeps: C0 and C1 controls, delete, line and paragraph separators, and
// the direction overrides and isolates, which would turn the text round on a card.
engine::UiRect* RectOf(const engine::Handle<engine::UiInput>& field) {
    // Null when the field is absent or its object has no rectangle; the pulse methods then have
    // nothing to scale.
    auto* input = field.Get();
    return input ? input->GetObject().Get<engine::UiRect>() : nullptr;
}

} // namespace

// Returns false before anything is charged if the slot does not exist or the price is not
// affordable. The unlock is handed to the purchase as a callback that holds the record by
// reference, so the record must still exist when it runs.
bool SlotStoryView::BuySlot(PurchasedItems& record, int id, int price) {
    if (!record.SlotWithId(id) || !Purchase::Affordable(price)) return false;
    Purchase::Make(price, [&record, id] { record.UnlockAndSelect(id); });
    return true;
}

PurchasedItems* SlotStoryView::Record() {
    // The record is found by the current cover's name, so without a cover there is none.
    if (!StoryPreview::CurrentCover) return nullptr;
    return &Player::GetOrCreatePurchasedItems(StoryPreview::CurrentCover->name);
}

// Null means the slot has no configured price, which SetSlot shows as "Development" with an inert
// button. The result points into the configuration entry and is not a copy.
const int* SlotStoryView::Price(int id) {
    auto* host = engine::Host::TryCurrent();
    const auto* config = host ? host->Find<StoryConfigurator>(true) : nullptr;
    const auto* entry = config ? config->GetConfig(id) : nullptr;
    return entry ? &entry->Price : nullptr;
}

PurchasedItems::StorySlot* SlotStoryView::Shown() const {
    auto* record = Record();
    return record ? record->SlotWithId(Slot) : nullptr;
}

void SlotStoryView::SetLabel(const std::string& text) {
    auto* button = _button.Get();
    if (auto* label = button ? button->GetObject().FindInChildren<engine::UiText>(true) : nullptr) label->SetText(text);
}

void SlotStoryView::SetSlot(const PurchasedItems::StorySlot& slot) {
    Slot = slot.ID;
    // A first label that later steps may replace: "Selected" for the unlocked slot the record has
    // selected, the price or "Development" for a locked one.
    SetLabel(Localization::TextOrKey("Play"));
    if (auto* field = _inputField.Get()) {
        field->characterLimit = 0; // the name is capped once its tags are out
        auto self = GetHandle<SlotStoryView>();
        nameChanged_ = field->ValueChanged().Connect([self](const std::string& typed) {
            if (auto* view = self.Get()) view->OnName(typed);
        });
        // Both branches set the text without notifying, so OnName does not run and the placeholder
        // is never stored as a name. IDs count from 0: slot 0 without a name reads "Slot 1" in
        // English, and pulses until a name is typed.
        if (slot.Name && !slot.Name->empty()) {
            field->SetTextWithoutNotify(Quillon::CleanName(*slot.Name)); // a record may hold anything
        } else {
            field->SetTextWithoutNotify(Localization::TextOrKey("Slot") + " " + std::to_string(slot.ID + 1));
            Pulse();
        }
    }
    if (auto* label = _episodeLabel.Get())
        label->SetText(Localization::TextOrKey("Episode") + " " + std::to_string(slot.Progress + 1));
    if (auto* cover = _storyCover.Get(); cover && StoryPreview::CurrentCover)
        cover->sprite = StoryPreview::CurrentCover->_cover;

    const auto* record = Record();
    if (slot.IsUnlocked && record && record->SelectedIndex == slot.ID) SetLabel(Localization::TextOrKey("Selected"));

    if (slot.IsUnlocked) {
        if (auto* lock = _lockImage.Get()) lock->GetObject().Activate(false);
        if (StoryPreview::CurrentCover) CreateVariablesView(slot, *StoryPreview::CurrentCover);
    } else {
        // A locked card hides its first child; Buy shows it again after the purchase.
        if (GetObject().ChildCount() > 0) GetObject().Children().front()->Activate(false);
        const int* price = Price(slot.ID);
        SetLabel(price ? Log::Format("{0}<sprite=0>", *price) : Localization::TextOrKey("Development"));
        if (auto* button = _button.Get()) button->interactable = price != nullptr;
    }

    // SetSlot may run again on the same card; the flag keeps a second action from being added,
    // which would run OnButton twice for one click.
    if (auto* button = _button.Get(); button && !clickWired_) {
        auto self = GetHandle<SlotStoryView>();
        click_ = button->AddClickAction([self] {
            if (auto* view = self.Get()) view->OnButton();
        });
        clickWired_ = true;
    }
}

void SlotStoryView::OnName(const std::string& typed) {
    // Killing the pulse leaves the field at whatever scale it had reached, between 0.98 and 1, so
    // a short tween brings it back to full size.
    StopPulse();
    if (auto* rect = RectOf(_inputField))
        slot_tweens::ScaleTo(rect->GetHandle<engine::UiRect>(), engine::Vector3::One(), 0.1);
    std::string name = Quillon::CleanName(typed);
    // The field shows what is kept; putting it back does not announce a change again.
    if (auto* field = _inputField.Get(); field && name != typed) field->SetTextWithoutNotify(name);
    if (auto* slot = Shown()) {
        // Kept with the record's next save, as the rest of the slot is.
        if (name.empty()) slot->Name.reset();
        else slot->Name = name;
    }
    // Text that cleans down to nothing counts as no name, so the pulse starts again. This comes
    // last because the StopPulse at the top would end it.
    if (name.empty()) Pulse();
}

void SlotStoryView::Pulse() {
    auto* rect = RectOf(_inputField);
    if (!rect) return;
    // Ends any running tween of the field first, including the return to full size from OnName, so
    // that two tweens never drive the same scale.
    StopPulse();
    _ld = slot_tweens::ScaleTo(rect->GetHandle<engine::UiRect>(), engine::Vector3{0.98f, 0.98f, 1}, 1.0);
    // Endless and back and forth: 1.0 down to 0.98 and 1.0 back up, until StopPulse kills it.
    _ld->SetLoops(-1, engine::LoopKind::Yoyo);
}

void SlotStoryView::StopPulse() {
    if (auto* rect = RectOf(_inputField)) engine::Tweens::Kill(rect->GetHandle<engine::UiRect>());
    _ld.reset();
}

void SlotStoryView::Set(const PurchasedItems::StorySlot& slot) {
    // Every card with an unlocked slot goes back to "Play", while locked ones keep their price.
    // This card may be among them, so its "Selected" label has to be set after the loop.
    for (auto* card : engine::Host::Current().FindAll<SlotStoryView>()) {
        const auto* shown = card->Shown();
        if (shown && shown->IsUnlocked) card->SetLabel(Localization::TextOrKey("Play"));
    }
    if (auto* record = Record()) record->SetSlot(slot.ID);
    SetLabel(Localization::TextOrKey("Selected"));
}

// Only plays the unlocking on the card; BuySlot has already charged the price and unlocked the
// slot. Without a lock image it just shows the first child.
void SlotStoryView::Buy(const PurchasedItems::StorySlot& /*slot*/) {
    if (GetObject().ChildCount() > 0) GetObject().Children().front()->Activate(true);
    auto* lock = _lockImage.Get();
    if (!lock) return;
    engine::Object& lockObject = lock->GetObject();
    engine::Handle<engine::UiRect> icon;
    if (lockObject.ChildCount() > 0)
        if (auto* rect = lockObject.Children().front()->Get<engine::UiRect>()) icon = rect->GetHandle<engine::UiRect>();
    if (icon) {
        // The icon, the lock's first child, is gone at 0.1 + 0.5 = 0.6, before the lock image
        // finishes fading at 0.3 + 0.5 = 0.8. The shake therefore runs unseen for the last 0.2.
        slot_tweens::ScaleTo(icon, engine::Vector3{0, 0, 0}, 0.5)->SetDelay(0.1).SetEase(engine::Ease::InOutQuad);
        engine::Tweens::Shake(
            icon,
            [icon] {
                return engine::Vector3{0, 0, icon ? icon->rotation : 0.0f};
            },
            [icon](const engine::Vector3& angles) {
                if (auto* r = icon.Get()) r->rotation = angles.z;
            },
            engine::Vector3{0, 0, 40}, 0.2)
            ->SetLoops(-1);
    }
    auto image = lock->GetHandle<engine::UiImage>();
    // The callbacks hold handles and not pointers, so they can test whether the image and icon
    // still exist when they run. The shake has no end of its own and is stopped here, before the
    // lock is switched off.
    slot_tweens::FadeTo(image, 0, 0.5)->SetDelay(0.3).SetEase(engine::Ease::InOutQuad).OnComplete([image, icon] {
        engine::Tweens::Kill(icon); // the endless shake
        if (auto* i = image.Get()) i->GetObject().Activate(false);
    });
}

void SlotStoryView::CreateVariablesView(const PurchasedItems::StorySlot& slot, const Cover& cover) {
    auto* container = _variableContainer.Get();
    if (!container) return;
    // A slot without data still gets its rows, with the icons but with the template's own text.
    const SerializedVariable::List* saved = slot.Data ? &slot.Data->VariablesForSaving() : nullptr;
    for (const auto& asset : cover.variables) {
        if (!asset) continue;
        auto* row = engine::Templates::TryInstantiate(_variablePrefab, container);
        if (!row) return; // logged; every row would fail the same way
        // A row without a VariableMenu falls back on the first image and text found among its
        // children.
        auto* menu = row->Get<VariableMenu>();
        if (auto* icon = menu ? menu->Icon.Get() : row->FindInChildren<engine::UiImage>(true))
            icon->sprite = asset->GetSprite();
        auto* text = menu ? menu->text.Get() : row->FindInChildren<engine::UiText>(true);
        if (!text || !saved || !*saved) continue;
        // The first saved variable whose name matches the asset's ID, ignoring case, gives the
        // text; one without a value blanks it. If none matches, the template's text stays.
        for (const auto& variable : **saved)
            if (variable.name && common::EqualsIgnoreCase(*variable.name, asset->assetID)) {
                text->SetText(variable.value.value_or(""));
                break;
            }
    }
}

void SlotStoryView::OnButton() {
    auto* record = Record();
    auto* slot = Shown();
    if (!record || !slot) {
        Log::Warning(Log::Format("The slot card {0} has no slot of an open story", Slot));
        return;
    }
    auto* preview = engine::Host::Current().Find<StoryPreview>(true);
    // The cover can be dereferenced here because Record returned non-null, which it does only with
    // a current cover. The name is copied so that the same key serves after the purchase.
    const std::string key = StoryPreview::CurrentCover->name;
    if (slot->IsUnlocked) {
        // The slot is selected in the record before the preview loads, so the preview finds the
        // new selection.
        Set(*slot);
        if (preview) preview->LoadPreview(key);
        return;
    }
    const int* price = Price(slot->ID);
    if (!price) return;
    // The slot was found above, so a refusal here means the price is not affordable, and the shop
    // is offered instead.
    if (!BuySlot(*record, slot->ID, *price)) {
        // Without a shop panel in this build, say so rather than do nothing.
        if (!ShopOpener::Open())
            Halden::UI::Modal::ModalManager::Show("Development", {Halden::UI::Modal::ModalButton("ОК")}, true);
        return;
    }
    slot = Shown(); // the coin save may not move it, but read afresh all the same
    if (!slot) return;
    Buy(*slot);
    Set(*slot);
    // SetSlot makes no variable rows for a locked slot, so they are added now that it is open.
    if (StoryPreview::CurrentCover) CreateVariablesView(*slot, *StoryPreview::CurrentCover);
    if (preview) preview->LoadPreview(key);
}

void SlotStoryView::OnDestroyed() {
    // The pulse loops without end, so it must be killed with the card.
    StopPulse();
    nameChanged_.Reset();
    // The token is valid only if SetSlot wired the button, hence the flag.
    if (auto* button = _button.Get(); button && clickWired_) button->RemoveClickAction(click_);
}
