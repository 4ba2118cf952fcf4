/*
 * Keeps the look panel's slot tabs in step through one shared event. A press stores its slot in a
 * static and raises the event, and each tab that is awake, the pressed one included, picks its
 * sprite by comparing that slot with its own. The cloth tab's visibility is decided apart from
 * this, by how many clothes the story has.
 */
#include "story/scene/UICharacterButton.h"

#include "engine/Object.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "story/assets/current/Story.h"

void UICharacterButton::ChangeSlot(int slot) {
    // Stored before the raise, so a tab that wakes inside a handler already reads the new slot.
    lastSlot = slot;
    OnSlotChange.Raise(slot);
}

void UICharacterButton::OnWake() {
    // Catches up with a slot raised before this tab was listening. At the initial -1, a tab
    // numbered 0 or more shows unfocused.
    Focus(lastSlot);
    auto self = GetHandle<UICharacterButton>();
    slotChange_ = OnSlotChange.Connect([self](int slot) {
        if (auto* tab = self.Get()) tab->Focus(slot);
    });
    if (auto* button = GetObject().Get<engine::UiButton>()) {
        click_ = button->AddClickAction([self] {
            if (auto* tab = self.Get()) tab->SetActiveSlot();
        });
        clickBound_ = true;
    }
}

void UICharacterButton::OnDestroyed() {
    slotChange_.Reset();
    if (auto* button = GetObject().Get<engine::UiButton>(); button && clickBound_) button->RemoveClickAction(click_);
}

void UICharacterButton::Focus(int slot) {
    if (auto* image = GetObject().Get<engine::UiImage>())
        image->sprite = slot == mySlotID ? focusedSprite : unfocusedSprite;
}

bool ClothButtonUI::ManyClothes() { return Story::Instance().GetClothes().size() > 1; }

void ClothButtonUI::OnEnabled() {
    if (auto* button = clothButton.Get()) button->Activate(ManyClothes());
}

void RegisterLookTabs(engine::ComponentRegistry& registry) {
    registry.Register<UICharacterButton>("UICharacterButton")
        .Field("mySlotID", &UICharacterButton::mySlotID)
        .Field("focusedSprite", &UICharacterButton::focusedSprite)
        .Field("unfocusedSprite", &UICharacterButton::unfocusedSprite);
    registry.Register<ClothButtonUI>("ClothButtonUI").Ref("clothButton", &ClothButtonUI::clothButton);
}
