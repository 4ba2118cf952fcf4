#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Event.h"
#include "common/Global.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "player/records/EBodySlot.h"

class NPCCustomItems;

// A character's button in the look panel's strip: its icon, and a press raises NPCButtonClicked
// with the character's id.
class NPCWardrobeButton : public engine::Component {
public:
    static inline common::Global<Event<const std::string&>> NPCButtonClicked;

    std::string id;
    engine::Handle<engine::UiImage> image;
    engine::Handle<engine::UiButton> button;
    engine::Handle<engine::UiText> label; // the id, for front ends that show no pictures

    void Load(const std::string& characterId, std::shared_ptr<const engine::Sprite> icon);
};

// A slot button beside the strip: a press raises OnSlotChange with its slot.
class NPCChangeSlotButton : public engine::Component {
public:
    static inline common::Global<Event<EBodySlot>> OnSlotChange;

    EBodySlot slot = EBodySlot::CLOTH;

    void Click() { OnSlotChange.Raise(slot); }

protected:
    void OnWake() override;
};

// The strip of character buttons in the look panel: the hero first, whose icon follows the body
// type on show, then every secondary character of the scene that has looks to choose from. The
// strip hides itself when there is no such character. Choosing a secondary character's look is not
// built: their buttons say so.
class NPCUIBackPanel : public engine::Component {
public:
    engine::Handle<::NPCWardrobeButton> NPCWardrobeButton; // the template the buttons are made from
    std::shared_ptr<const NPCCustomItems> _customItems;
    std::vector<engine::Handle<::NPCWardrobeButton>> characterIcons; // made in order; the hero's first

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    ::NPCWardrobeButton* AddButton();
    void BodyTypeShown(EBodySlot slot, int position);
    Subscription slotChange_, clicked_;
};

void RegisterNPCStrip(engine::ComponentRegistry& registry);
