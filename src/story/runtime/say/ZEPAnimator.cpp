/*
 * Chooses and prepares the portrait animation of each say line. ShowMeTheMoney gives the line a
 * strategy of its own, makes sure the speaker has a record bound to the dialog's portrait layers,
 * and then hands over to camera mode or slide mode. The records and the previous line's handles
 * are shared by the whole process, so lines, hides and scene starts all act on the same state.
 * Entry points that walk or look up the records prune them first, so that entries left by a
 * departed scene are not used.
 */
#include "story/runtime/say/ZEPAnimator.h"
#include "common/Global.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/runtime/say/SayDialog.h"

namespace ZEP {

namespace {

// Components are shared objects; a record is keyed by its character's own control block, which a
// later character made at the same address does not share.
std::weak_ptr<const Quillon::Character> Key(const Quillon::Character* character) {
    // The cast only restores the character type; the pointer keeps the control block that the
    // map's owner_less compares. The character must already be held by a shared pointer, or
    // shared_from_this throws.
    return std::static_pointer_cast<const Quillon::Character>(character->shared_from_this());
}

// Turns the character's plain drawer pointer into a weak handle by going through the component
// that implements it. The handle is empty when there is no drawer or when the drawer is not a
// component.
engine::Handle<ICharacterDrawer> DrawerHandle(Quillon::Character& character) {
    auto* drawer = character.CharacterDrawer();
    auto* component = dynamic_cast<engine::Component*>(drawer);
    if (!component) return {};
    auto shared = std::dynamic_pointer_cast<ICharacterDrawer>(component->shared_from_this());
    return engine::Handle<ICharacterDrawer>(std::weak_ptr<ICharacterDrawer>(shared));
}

engine::Vector2 AnchoredOf(const engine::Object* object) {
    if (!object) return {};
    const auto* rect = object->Get<engine::UiRect>();
    return rect ? rect->anchoredPosition : engine::Vector2{};
}

common::Global<bool> subscribed = false;

} // namespace

// Points a record at the dialog's portrait parts and reads its resting and starting positions. The
// dialog must have its portrait layers, which are used here without a test; both calls in
// ShowMeTheMoney check that first.
void ZEPAnimator::Bind(ZEPAnimData& record, Quillon::SayDialog& dialog, Quillon::Character& character, bool fresh) {
    auto* layers = dialog.dialogElements.Get();
    auto* image = dialog.characterImage.Get();
    auto* rect = image ? image->GetObject().Get<engine::UiRect>() : nullptr;
    record.rt = rect ? rect->GetHandle<engine::UiRect>() : engine::Handle<engine::UiRect>();
    record.ci = image ? image->GetHandle<engine::UiImage>() : engine::Handle<engine::UiImage>();
    record.cde = layers->GetHandle<CharacterDialogElements>();
    const engine::Vector2 holder = dialog.holder ? dialog.holder->anchoredPosition : engine::Vector2{};
    record.holderPos = holder;
    record.characterPos = layers->AnchoredPos();
    if (const auto* point = character.PointMove.Get(); point && point->Get<engine::UiRect>()) {
        // A character with a place of its own rests there and slides in vertically from the holder's
        // height, whichever dialog it speaks in.
        const engine::Vector2 at = AnchoredOf(point);
        record.characterPos = at;
        // With the point at (200, -50) and the holder at (0, -900), the portrait rests at (200,
        // -50) and starts from (200, -900), so only y changes.
        record.holderPos = {at.x, holder.y};
    }
    // A rebind ends here: the drawer, scale and colour stay as read at the first binding, whatever
    // the new dialog's image holds at this moment.
    if (!fresh) return;
    record.drawer = DrawerHandle(character);
    record.characterScale = rect ? engine::Vector2{rect->localScale.x, rect->localScale.y} : engine::Vector2{1, 1};
    record.characterColor = image ? image->colour : engine::Colour::White();
}

void ZEPAnimator::ShowMeTheMoney(Quillon::SayDialog* dialog, Quillon::Character* character, Action draw,
                                 ZEPAnimationType, Action completion) {
    SubscribeToSceneStart();
    Prune();
    // Such a line leaves the previous line's handles as they were.
    if (!dialog) {
        engine::Log::Warning("ZEPAnimator: a line without a say dialog is written without animation");
        if (completion) completion();
        return;
    }
    ZEPAnimation::Line line{dialog->GetHandle<Quillon::SayDialog>(),
                            character ? character->GetHandle<Quillon::Character>()
                                      : engine::Handle<Quillon::Character>(),
                            std::move(draw), std::move(completion)};
    auto strategy = std::make_shared<ZEPAnimation>(std::move(line));
    strategy->TimerIn(ZEPAnimation::TIMER_IN);
    strategy->TimerOut(ZEPAnimation::TIMER_OUT);

    if (character) {
        auto* layers = dialog->dialogElements.Get();
        auto it = dialogData.find(Key(character));
        if (it == dialogData.end()) {
            engine::Log::Info("Added " + character->GetObject().Name());
            std::optional<ZEPAnimData> record;
            if (layers) {
                record.emplace();
                Bind(*record, *dialog, *character, true);
            }
            // An empty record is stored too, so a speaker first met without layers stays without a
            // record on later lines, even in a dialog that has them.
            dialogData.emplace(Key(character), std::move(record));
        } else if (it->second && layers && it->second->cde.Get() != layers) {
            Bind(*it->second, *dialog, *character, false);
        }
    }

    // Camera mode returns without RememberLine, so this method leaves the previous line's handles
    // alone there.
    if (animation) {
        strategy->SetCamera();
        return;
    }
    strategy->Invoke();
    // Comes after Invoke, which must still find the handles naming the previous line when it
    // starts.
    strategy->RememberLine();
}

void ZEPAnimator::HideLast(Action completion) {
    Prune();
    // A last speaker that is gone, or whose layers are gone, yields no record, and the completion
    // then runs at once.
    if (auto* record = GetAnimData(lastCharacter.Get())) {
        record->Hide(ZEPAnimation::TIMER_OUT, std::move(completion));
        return;
    }
    if (completion) completion();
}

void ZEPAnimator::HideLast() {
    if (auto* dialog = prevDialog.Get(); dialog && dialog->IsActiveAndEnabled()) HideLast(nullptr);
}

void ZEPAnimator::DisableAll() {
    Prune();
    for (auto& [character, record] : dialogData) {
        if (!record) continue;
        auto* layers = record->cde.Get();
        if (layers && layers->GetObject().IsActiveSelf()) layers->GetObject().Activate(false);
    }
    // In slide mode the previous line stays remembered although its portrait is now off.
    if (animation) Clear();
}

void ZEPAnimator::Clear() {
    Prune();
    prevDialog.Reset();
    lastCharacter.Reset();
    prevOwner.Reset();
}

ZEPAnimData* ZEPAnimator::GetAnimData(const Quillon::Character* character) {
    if (!character) return nullptr;
    auto it = dialogData.find(Key(character));
    if (it == dialogData.end() || !it->second) return nullptr;
    return &*it->second;
}

// Expired keys can still be found and erased because they are ordered by control block, not by the
// character. An entry with an empty record goes only with its character.
void ZEPAnimator::Prune() {
    std::erase_if(dialogData, [](const auto& entry) {
        const auto& [character, record] = entry;
        return character.expired() || (record && !record->cde);
    });
}

void ZEPAnimator::SubscribeToSceneStart() {
    if (subscribed) return;
    subscribed = true;
    StoryDB::OnCatalogueStart.Subscribe([] { Clear(); });
}

// The subscription flag is left set, so the next line does not add a second scene start handler.
void ZEPAnimator::ResetStatics() {
    dialogData.clear();
    prevDialog.Reset();
    lastCharacter.Reset();
    prevOwner.Reset();
    activeView.Reset();
    animation = true;
}

} // namespace ZEP
