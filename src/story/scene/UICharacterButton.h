#pragma once
#include <memory>

#include "common/Event.h"
#include "common/Global.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Sprite.h"

// A slot tab of the look panel. Pressing its button raises OnSlotChange with its slot, which the
// panel follows; every tab shows its focused picture while its slot is the one raised last.
class UICharacterButton : public engine::Component {
public:
    static inline common::Global<Event<int>> OnSlotChange;
    // Raises OnSlotChange, remembering the slot for tabs that wake later (they sit in the panel,
    // which raises it as it is shown, before its children wake).
    static void ChangeSlot(int slot);

    int mySlotID = 0; // the EBodySlot number of its tab
    std::shared_ptr<engine::Sprite> focusedSprite, unfocusedSprite;

    void SetActiveSlot() { ChangeSlot(mySlotID); }

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    static inline common::Global<int> lastSlot = -1;
    void Focus(int slot);
    Subscription slotChange_;
    Event<>::Token click_{};
    bool clickBound_ = false;
};

// Shows the cloth tab only when the story offers more than one cloth to choose from, checked each
// time it is enabled (its first time included).
class ClothButtonUI : public engine::Component {
public:
    engine::Handle<engine::Object> clothButton;

protected:
    void OnEnabled() override;

private:
    static bool ManyClothes();
};

void RegisterLookTabs(engine::ComponentRegistry& registry);
