/*
 * Puts owned items on a character by walking the command's lists once. Each list's type picks a
 * row of pointers that says which two ownership lists to search, which drawer method to call and
 * which saved reference to write, so one loop serves outfits, hair and jewelry alike. The drawer
 * and the saved reference are updated together for each item. Every way out of OnEnter calls
 * Continue, so a missing character or playthrough does not hold the block.
 */
#include "story/runtime/forks/CheckChoiceObject.h"

#include "common/Nullable.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/Object.h"
#include "player/records/CharacterData.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/ICharacterDrawer.h"
#include "story/assets/current/Story.h"

namespace Quillon {
namespace {

using IdList = std::optional<std::vector<int>>;

// What one kind of item reads and writes: the playthrough's list, the wardrobe's list, the drawer's
// temporary look and the saved reference.
struct Kind {
    // Pointers to members, not to data: they are applied to the current playthrough, record and
    // drawer inside the loop, so a row holds no state of its own.
    IdList StoryData::*owned;
    IdList PurchasedItems::*wardrobe;
    void (ICharacterDrawer::*wear)(const ICharacterDrawer::Picture&);
    void (*remember)(const std::string&, const std::optional<std::string>&, CharacterData::List*);
};

// The rows are function statics, so the returned pointer stays valid after the call. A type
// without a row gives null, and OnEnter then skips that whole list.
const Kind* KindOf(Skein::ChoiceType type) {
    static const Kind cloth{&StoryData::avalibleCloth, &PurchasedItems::WardrobeAvalibleCloth,
                            &ICharacterDrawer::SetTempCloth, &CharacterData::SetTempClothRef};
    static const Kind hair{&StoryData::avalibleHair, &PurchasedItems::WardrobeAvalibleHair,
                           &ICharacterDrawer::SetTempHair, &CharacterData::SetTempHairRef};
    static const Kind jewelry{&StoryData::avalibleJewelry, &PurchasedItems::WardrobeAvalibleJewelry,
                              &ICharacterDrawer::SetTempAcessory, &CharacterData::SetTempAccessoryRef};
    switch (type) {
    case Skein::ChoiceType::CLOTH:
        return &cloth;
    case Skein::ChoiceType::HAIR:
        return &hair;
    case Skein::ChoiceType::JEWELRY:
        return &jewelry;
    default:
        return nullptr;
    }
}

} // namespace

void CheckChoiceObject::OnEnter() {
    Character* target = character.Get();
    ICharacterDrawer* drawer = target ? target->CharacterDrawer() : nullptr;
    if (!drawer) {
        engine::Log::Warning(GetLocationIdentifier() +
                             (target ? ": the character has no drawer" : ": no character is set"));
        Continue();
        return;
    }
    Story& story = Story::Instance();
    PurchasedItems* record = story.purchaseItem();
    StoryData* data = story.HeroData();
    if (!record || !data) {
        engine::Log::Warning(GetLocationIdentifier() + ": no story playthrough is bound");
        Continue();
        return;
    }
    // The object's name, not the name shown to the player, is the key of the saved look.
    const std::string id = target->GetObject().Name();
    for (const ChoiceObject& list : objects) {
        const Kind* kind = KindOf(list.type);
        if (!kind) continue;
        for (const auto& item : list.Objects) {
            if (!item) continue;
            // Owning the item in either list is enough; it is skipped only when both lack it.
            if (!common::ListContains(data->*kind->owned, item->id) &&
                !common::ListContains(record->*kind->wardrobe, item->id))
                continue;
            // An item without a picture has nothing to put on; wearing "nothing" would clear the
            // look the character has.
            const auto picture = item->GetSprite();
            if (!picture) {
                engine::Log::Warning(GetLocationIdentifier() + ": item " + item->assetID + " has no picture");
                continue;
            }
            (drawer->*kind->wear)(picture);
            // Each owned item overwrites the one before it. With items 3, 4 and 5 in a CLOTH list
            // and only 3 and 5 owned, 3 is put on, 4 is skipped and 5 replaces 3, both on the
            // drawer and in the saved look.
            kind->remember(id, picture->name, Story::RunningCharacters());
        }
    }
    Continue();
}

std::string CheckChoiceObject::GetSummary() const {
    const Character* target = character.Get();
    return target ? target->GetObject().Name() : std::string("<None>");
}

} // namespace Quillon
