/*
 * Fills a strip with character buttons by copying a template: the main hero first, then the
 * available characters that have a catalogue entry. Each button raises its character id on a
 * shared event, which the strip answers with a message box. While enabled, the strip also listens
 * to the look panel, so the hero's icon follows the body type on show. It hides itself when it has
 * no one but the hero to offer.
 */
#include "story/scene/NPCUIBackPanel.h"

#include "dialogs/ModalManager.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneDocument.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/NPCCustomItems.h"
#include "story/assets/characters/CustomizableCharacter.h"
#include "story/assets/current/Story.h"
#include "story/scene/CharacterUI.h"

using engine::Log;

namespace {

// Null for a position outside the icons: with 3 icons, 0 to 2 are valid, while -1 and 3 give null.
// The negative test comes first because the cast would turn -1 into a huge index.
std::shared_ptr<const engine::Sprite> IconAt(const CustomizableNPC& hero, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= hero.ggWardrobeIcons.size()) return nullptr;
    return hero.ggWardrobeIcons[static_cast<std::size_t>(position)];
}

} // namespace

void NPCWardrobeButton::Load(const std::string& characterId, std::shared_ptr<const engine::Sprite> icon) {
    if (auto* i = image.Get()) {
        i->sprite = std::move(icon);
        i->preserveAspect = true;
    }
    id = characterId;
    if (auto* text = label.Get()) text->SetText(characterId);
    if (auto* b = button.Get()) {
        // Load runs again on the same button when the body type changes; without clearing, one
        // press would raise the event once per Load.
        b->RemoveAllClickActions();
        b->AddClickAction([characterId] { NPCButtonClicked.Raise(characterId); });
    }
}

void NPCChangeSlotButton::OnWake() {
    if (auto* button = GetObject().Get<engine::UiButton>()) {
        auto self = GetHandle<NPCChangeSlotButton>();
        // Goes through a handle, so a press after this component is gone does nothing.
        button->AddClickAction([self] {
            if (auto* b = self.Get()) b->Click();
        });
    }
}

// The subscriptions come before the early return, because OnDisabled drops them and they are
// needed on each enabling, while the buttons are built only once.
void NPCUIBackPanel::OnEnabled() {
    auto self = GetHandle<NPCUIBackPanel>();
    slotChange_ = CharacterUI::OnCharacterSlotChange.Connect([self](EBodySlot slot, int position) {
        if (auto* strip = self.Get()) strip->BodyTypeShown(slot, position);
    });
    // Nothing takes a secondary character's pick yet, so the player is told rather than left with a
    // press that does nothing.
    clicked_ = NPCWardrobeButton::NPCButtonClicked.Connect([](const std::string& id) {
        if (id.empty()) return;
        Halden::UI::Modal::ModalManager::Show("Development", {Halden::UI::Modal::ModalButton("ОК")}, true);
    });
    const engine::Object* templ = NPCWardrobeButton ? &NPCWardrobeButton->GetObject() : nullptr;
    // The template may itself be a child, so it does not count. Any other child means the strip is
    // already filled, and building again would double the buttons.
    for (const auto& child : GetObject().Children())
        if (child.get() != templ) return; // made before
    if (!_customItems || !templ) {
        Log::Warning("Character strip: no catalogue or button template");
        GetObject().Activate(false);
        return;
    }
    // The hero has to be added before the others, as BodyTypeShown takes the first entry of
    // `characterIcons` for the hero's button.
    if (auto hero = _customItems->GetGG())
        if (auto* button = AddButton()) {
            const StoryData* data = Story::GetStoryData();
            // Without story data the position is -1, which gives a button with no icon.
            button->Load(hero->id, IconAt(*hero, data ? data->currentRace : -1));
        }
    bool secondary = false;
    for (auto* character : engine::Host::Current().FindAll<CustomizableCharacter>()) {
        if (!character->isAvalible()) continue;
        // Characters are matched to the catalogue by their object's name, so renaming the object
        // in a scene drops the character from the strip.
        auto entry = _customItems->GetNPC(character->GetObject().Name());
        if (!entry) continue;
        Log::Info("Character strip: " + entry->id);
        if (auto* button = AddButton()) {
            button->Load(entry->id, entry->wardrobeIcon);
            secondary = true;
        }
    }
    if (!secondary) GetObject().Activate(false);
}

void NPCUIBackPanel::OnDisabled() {
    slotChange_.Reset();
    clicked_.Reset();
}

void NPCUIBackPanel::OnDestroyed() { OnDisabled(); }

::NPCWardrobeButton* NPCUIBackPanel::AddButton() {
    // Needs the template to be set, which OnEnabled has checked. The copy is made by writing the
    // template out as a document and instantiating that under the strip; on failure the result is
    // null and the caller goes on without this button.
    engine::Object& templ = NPCWardrobeButton->GetObject();
    engine::SceneDocument documents;
    engine::Object* copy = nullptr;
    try {
        copy = &documents.Instantiate(documents.Write({&templ}, templ.Name()), &GetObject(), templ.Name());
    } catch (const std::exception& e) {
        Log::Warning(std::string("Character strip: a button could not be made: ") + e.what());
        return nullptr;
    }
    copy->Activate(true);
    // Inside this class the plain name means the template member, so the type needs the leading
    // `::`.
    auto* button = copy->Get<::NPCWardrobeButton>();
    if (button) characterIcons.push_back(button->GetHandle<::NPCWardrobeButton>());
    return button;
}

void NPCUIBackPanel::BodyTypeShown(EBodySlot slot, int position) {
    Log::Info("Redraw");
    if (slot != EBodySlot::TYPE || characterIcons.empty() || !_customItems) return;
    auto hero = _customItems->GetGG();
    auto* first = characterIcons.front().Get();
    if (!hero || !first) return;
    // A position with no icon leaves the current one in place instead of blanking the button.
    if (auto icon = IconAt(*hero, position)) first->Load(hero->id, icon);
}

void RegisterNPCStrip(engine::ComponentRegistry& registry) {
    registry.Register<NPCWardrobeButton>("NPCWardrobeButton")
        .Field("id", &NPCWardrobeButton::id)
        .Ref("image", &NPCWardrobeButton::image)
        .Ref("button", &NPCWardrobeButton::button)
        .Ref("label", &NPCWardrobeButton::label);
    registry.Register<NPCChangeSlotButton>("NPCChangeSlotButton").Field("slot", &NPCChangeSlotButton::slot);
    registry.Register<NPCUIBackPanel>("NPCUIBackPanel")
        .Ref("NPCWardrobeButton", &NPCUIBackPanel::NPCWardrobeButton)
        .Asset("_customItems", &NPCUIBackPanel::_customItems)
        .Refs("characterIcons", &NPCUIBackPanel::characterIcons);
}
