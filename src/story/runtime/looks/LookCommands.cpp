/*
 * Changes how characters look and are named while a story runs, and registers the commands that do
 * so. One group writes the hero's outfit, hair, jewelry, body type and slot visibility into the
 * selected playthrough. Another puts temporary pictures on a character's drawer, and several of
 * those commands also store a matching reference in the running characters' list. The flashback
 * pair passes an outfit's name along through a flowchart variable. Every OnEnter ends in Continue,
 * so a missing playthrough, character or drawer costs a change of look but does not hold the
 * block.
 */
#include "story/runtime/looks/LookCommands.h"

#include <stdexcept>

#include "common/Nullable.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "flowchart/CommandRegistration.h"
#include "flowchart/Flowchart.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/CharacterData.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/ExtendedHero.h"
#include "story/assets/current/Story.h"

namespace Quillon {

namespace {

// The two messages CheckedDrawer chooses between: the first for an empty character handle, the
// second for a character that has no drawer.
struct Warnings {
    const char* noCharacter;
    const char* noDrawer;
};

// The Russian texts say that the character, or its extended character, for a temporary hairstyle
// is not assigned. This row also serves the commands that add, remove and draw elements.
constexpr Warnings kHaircut{"Персонаж для назначения временной прически не назначен",
                            "Расширеный Персонаж для назначения временной прически не назначен"};
constexpr Warnings kCloth{"Персонаж для назначения временной одежды не назначен",
                          "Расширеный Персонаж для назначения временной одежды не назначен"};
constexpr Warnings kItems{"Персонаж для назначения временных вещей не назначен",
                          "Расширеный Персонаж для назначения временных вещей не назначен"};
constexpr Warnings kReset{"Персонаж для сброса одежды или прически не назначен",
                          "Расширеный Персонаж для назначения временной одежды не назначен"};

// The character's drawer, or null after the row's warning when the character or its drawer is missing.
ICharacterDrawer* CheckedDrawer(const engine::Handle<Character>& character, const Warnings& warnings) {
    Character* c = character.Get();
    if (!c) {
        engine::Log::Warning(warnings.noCharacter);
        return nullptr;
    }
    ICharacterDrawer* drawer = c->CharacterDrawer();
    if (!drawer) engine::Log::Warning(warnings.noDrawer);
    return drawer;
}

// The object's name is the key into the running characters. nameText would not do, because
// CharacterNameCommand changes it during the story and the entries saved under the old name would
// no longer be found.
std::string IdOf(const Character& character) { return character.GetObject().Name(); }

// A temporary reference as the record keeps it: the picture's name, or `missing` without a picture.
std::optional<std::string> RefOf(const LookPicture& picture, const char* missing) {
    // The result always holds a string, never nullopt, whichever line returns. `missing` itself
    // must not be null, since its first character is read.
    if (picture) return picture->name;
    if (*missing) return std::string(missing);
    return std::string();
}

// The selected playthrough of the current story, or null after a warning naming the command.
StoryData* Playthrough(const Command& command) {
    StoryData* data = Story::GetStoryData();
    if (!data)
        engine::Log::Warning(command.GetLocationIdentifier() + ": no playthrough of a current story; the look stays");
    return data;
}

// A sub-slot's key in the hero's accessory and visibility maps; null for an item without one.
const std::string* SubSlotOf(const std::shared_ptr<StoryAsset>& item) {
    // The pointer reaches into the item's own slot asset, so it must not outlive the item. Callers
    // copy the text into the map key at once.
    return item && item->SlotSO ? &item->SlotSO->ID : nullptr;
}

// The importer's generic form of LoadData(character, picture); anything else is logged and ignored.
template <class C>
void LoadCharacterAndPicture(C& command, const std::vector<std::any>& data) {
    // any_cast matches the stored type exactly, so a pointer to a class derived from Character
    // ends in the error branch. A null Character* of the right type passes, and LoadData then
    // clears the command's character.
    auto* const* character = data.size() > 0 ? std::any_cast<Character*>(&data[0]) : nullptr;
    const auto* picture = data.size() > 1 ? std::any_cast<LookPicture>(&data[1]) : nullptr;
    if (!character || !picture) {
        engine::Log::Error(command.GetLocationIdentifier() + ": expected a character and a picture");
        return;
    }
    command.LoadData(*character, *picture);
}

} // namespace

// ---- the hero's story look ----

void SetCloth::OnEnter() {
    if (StoryData* data = Playthrough(*this)) {
        // The worn outfit changes in memory on both paths. A save is asked for only when the
        // outfit also joins the wardrobe, and after AddCloth, so that it covers both changes.
        data->currentCloth = index;
        if (addToGarderode) {
            Story::Instance().AddCloth(index);
            DBProcessor::SetPlayerData();
        }
    }
    Continue();
}

void SetHair::OnEnter() {
    if (StoryData* data = Playthrough(*this)) {
        data->currentHair = index;
        // Works as in SetCloth: wearing alone asks for no save, and the wardrobe is updated before
        // the save starts.
        if (addToGarderode) {
            Story::Instance().AddHair(index);
            DBProcessor::SetPlayerData();
        }
    }
    Continue();
}

void SetAccessoryIndex::OnEnter() {
    if (StoryData* data = Playthrough(*this)) {
        data->currentJewelry = index;
        if (addToGarderode) Story::Instance().AddJewelry(index);
        // Stands outside the wardrobe test, unlike in SetCloth and SetHair, so an accessory that
        // is only worn is saved too.
        DBProcessor::SetPlayerData();
    }
    Continue();
}

void SetTempType::OnEnter() {
    if (StoryData* data = Playthrough(*this)) {
        // This is the id that IfChoiceType::IsHeroBodyType compares, so body-type branches after
        // this command see the new type at once. The command itself asks for no save.
        data->currentRace = Type;
        engine::Log::Info(engine::Log::Format("Set type {0}", Type));
        if (_addWardrobe)
            if (PurchasedItems* items = Story::Instance().purchaseItem())
                common::AddUnique(items->WardrobeAvalibleType, Type);
    }
    Continue();
}

void SetAccessory::OnEnter() {
    if (StoryData* data = Playthrough(*this)) {
        // The map is optional and may be absent from a playthrough. It has to be created before
        // the reference below is taken, as dereferencing an empty optional is undefined.
        if (!data->CurrentJewelryDic) data->CurrentJewelryDic.emplace();
        auto& worn = *data->CurrentJewelryDic;
        // No new item means taking the old one off: its sub-slot stays in the map with -1 in place
        // of an item id. If oldJew is empty too, or has no sub-slot, the map is unchanged.
        if (!newJew) {
            engine::Log::Info("reseted?");
            if (const std::string* slot = SubSlotOf(oldJew)) worn[std::string(*slot)] = -1;
        } else {
            // A group is worn through its members, each in its own sub-slot. If item 40 groups 41
            // for "ears" and 42 for "neck", the map gets ears = 41 and neck = 42, and 40 itself
            // appears in neither. When two members share a sub-slot, the later one stays.
            if (newJew->GroupSkins.empty()) {
                if (const std::string* slot = SubSlotOf(newJew)) worn[std::string(*slot)] = newJew->id;
            } else {
                for (const auto& member : newJew->GroupSkins)
                    if (const std::string* slot = SubSlotOf(member)) worn[std::string(*slot)] = member->id;
            }
            // The wardrobe takes the id of the chosen item itself, so for a group it is the
            // group's id (40 in the example above) and not those of its members.
            if (addWardrobe)
                if (PurchasedItems* items = Story::Instance().purchaseItem()) items->AddJewelry(newJew->id);
        }
    }
    Continue();
}

void SetStatusSlot::OnEnter() {
    if (StoryData* data = Playthrough(*this)) {
        if (!data->CurrentSlotStatus) data->CurrentSlotStatus.emplace();
        auto& shown = *data->CurrentSlotStatus;
        // This branch changes only sub-slots that already have an entry, so on an empty map it
        // does nothing. The single-slot branch below adds the entry when it is absent.
        if (_allSlots) {
            for (auto& entry : shown) entry.second = !_isDisable;
        } else if (const std::string* slot = SubSlotOf(JewSlot)) {
            // The map stores "shown" while the field says "disable", hence the negation:
            // _isDisable = true stores false.
            shown[std::string(*slot)] = !_isDisable;
        }
    }
    Continue();
}

// ---- temporary looks of any character ----

void SetTemporaryCloth::SetCharacter(Character* c) {
    // A null character empties the handle; OnEnter then only warns and goes on.
    character = c ? c->GetHandle<Character>() : engine::Handle<Character>();
}

void SetTemporaryCloth::LoadData(Character* c, LookPicture picture) {
    SetCharacter(c);
    element = std::move(picture);
}

void SetTemporaryCloth::LoadData(const std::vector<std::any>& data) { LoadCharacterAndPicture(*this, data); }

void SetTemporaryCloth::OnEnter() {
    if (ICharacterDrawer* drawer = CheckedDrawer(character, kCloth)) {
        // `element` wins when it is set, and `cloth` is the fallback. The assignment stays in the
        // command, so a later run finds `element` already filled.
        if (!element) element = cloth;
        drawer->SetTempCloth(element);
        // The same picture that went to the drawer is stored by name, so the record and the screen
        // agree. With no picture the stored word is "none", as TempResetCommand writes it.
        CharacterData::SetTempClothRef(IdOf(*character), RefOf(element, "none"), Story::RunningCharacters());
    }
    Continue();
}

std::string SetTemporaryCloth::GetSummary() const {
    std::string summary = character ? character->nameText : std::string();
    summary += ": ";
    if (cloth) return summary + cloth->name;
    if (element) return summary + element->name;
    // The Russian word means "empty" and is shown when neither picture is set.
    return summary + "Пусто";
}

void SetTemporaryHaircut::SetCharacter(Character* c) {
    character = c ? c->GetHandle<Character>() : engine::Handle<Character>();
}

void SetTemporaryHaircut::OnEnter() {
    if (ICharacterDrawer* drawer = CheckedDrawer(character, kHaircut)) {
        // The same fallback as in SetTemporaryCloth: `hair` is used only while `element` is empty,
        // and is then kept there.
        if (!element) element = hair;
        drawer->SetTempHair(element);
        CharacterData::SetTempHairRef(IdOf(*character), RefOf(element, ""), Story::RunningCharacters());
    }
    Continue();
}

void SetTemporaryAcessory::LoadData(Character* c, LookPicture picture) {
    character = c ? c->GetHandle<Character>() : engine::Handle<Character>();
    element = std::move(picture);
}

void SetTemporaryAcessory::LoadData(const std::vector<std::any>& data) { LoadCharacterAndPicture(*this, data); }

void SetTemporaryAcessory::OnEnter() {
    if (ICharacterDrawer* drawer = CheckedDrawer(character, kCloth)) {
        // There is no second picture to fall back on here, so an empty `element` goes to the
        // drawer as it is.
        drawer->SetTempAcessory(element);
        CharacterData::SetTempAccessoryRef(IdOf(*character), RefOf(element, "none"), Story::RunningCharacters());
    }
    Continue();
}

void SetTemporaryItems::OnEnter() {
    if (ICharacterDrawer* drawer = CheckedDrawer(character, kItems)) {
        // Both pictures are handed over without a test, so one left unset still reaches the drawer
        // and the record. Use the single-item commands to change just the hair or just the outfit.
        drawer->SetTempHair(tempHaircut);
        drawer->SetTempCloth(tempCloth);
        const std::string id = IdOf(*character);
        CharacterData::SetTempHairRef(id, RefOf(tempHaircut, ""), Story::RunningCharacters());
        CharacterData::SetTempClothRef(id, RefOf(tempCloth, ""), Story::RunningCharacters());
    }
    Continue();
}

void TempResetCommand::OnEnter() {
    if (ICharacterDrawer* drawer = CheckedDrawer(character, kReset)) {
        const std::string id = IdOf(*character);
        // The three flags are independent, and each one resets the drawer and the saved reference
        // as a pair. The two sides use different words for "nothing": the drawer is given "NULL"
        // as a name, while the record keeps "none". Changing one word does not change the other.
        if (resetCloth) {
            drawer->SetTempCloth(std::string("NULL"));
            CharacterData::SetTempClothRef(id, "none", Story::RunningCharacters());
        }
        if (resetHair) {
            drawer->SetTempHair(std::string("NULL"));
            CharacterData::SetTempHairRef(id, "none", Story::RunningCharacters());
        }
        if (resetAcessory) {
            drawer->SetTempAcessory(std::string("NULL"));
            CharacterData::SetTempAccessoryRef(id, "none", Story::RunningCharacters());
        }
    }
    Continue();
}

void ClothResetCommand::OnEnter() {
    // The drawer is needed only as a test here. It is checked before the flag, so a missing
    // character is warned about even when resetAcessory is off.
    if (CheckedDrawer(character, kReset) && resetAcessory) {
        ExtendedCharacter* extended = character->GetExtendedCharacter();
        // currentJewelry belongs to the hero's playthrough, so it is zeroed only when the extended
        // character is an ExtendedHero; for anyone else just the temporary accessory goes.
        // dynamic_cast of a null pointer gives null, so a character without an extended part
        // passes through.
        if (dynamic_cast<ExtendedHero*>(extended))
            if (StoryData* data = Playthrough(*this)) data->currentJewelry = 0;
        if (extended) extended->SetTempAcessory(std::string("NULL"));
    }
    Continue();
}

void AddCharacterElement::OnEnter() {
    // Only the drawer is changed. Nothing is written to the running characters, in contrast to
    // DrawElementsCommand.
    if (ICharacterDrawer* drawer = CheckedDrawer(character, kHaircut)) drawer->AddCharacterElement(element);
    Continue();
}

void RemoveCharacterElement::OnEnter() {
    if (ICharacterDrawer* drawer = CheckedDrawer(character, kHaircut)) drawer->RemoveCharacterElement(element);
    Continue();
}

void DrawElementsCommand::OnEnter() {
    if (ICharacterDrawer* drawer = CheckedDrawer(character, kHaircut)) {
        drawer->SetDrawElements(drawElements, index);
        // The flag is stored as one of two enum values beside the element's index. The cast
        // carries the index over by number, so the command's index type and CharacterElementsIndex
        // must number the elements alike.
        CharacterData::SetDrawElements(
            IdOf(*character), drawElements ? CharacterData::DrawElements::TRUE : CharacterData::DrawElements::FALSE,
            static_cast<CharacterData::CharacterElementsIndex>(index), Story::RunningCharacters());
    }
    Continue();
}

// ---- a character's name, portrait and "met" mark ----

void CharacterNameCommand::OnEnter() {
    if (Character* c = character.Get()) {
        // The live character and the saved entry are changed together. The entry is found by the
        // object's name, which this command leaves alone, so renaming twice updates the same
        // entry.
        c->nameText = name;
        CharacterData::SetName(IdOf(*c), name, Story::RunningCharacters());
    } else {
        engine::Log::Warning(GetLocationIdentifier() + ": no character to name; the names stay as they are");
    }
    Continue();
}

void SetPortrait::SetData(Character* c, const LookPicture& portrait) {
    _character = c ? c->GetHandle<Character>() : engine::Handle<Character>();
    // Only the picture's name is kept, not the picture. A null portrait leaves an empty name,
    // which OnEnter then binds and stores like any other.
    _portrait = portrait ? portrait->name : std::string();
}

void SetPortrait::OnEnter() {
    if (Character* c = _character.Get()) {
        c->PortraitBinded = _portrait;
        CharacterData::SetPortrait(IdOf(*c), _portrait, Story::RunningCharacters());
    } else {
        engine::Log::Warning(GetLocationIdentifier() + ": no character for the portrait; the portraits stay");
    }
    Continue();
}

void OpenCharacterCommand::OnEnter() {
    // An empty handle is passed over without a warning, unlike in the name and portrait commands.
    if (Character* c = character.Get()) CharacterData::OpenCharacter(IdOf(*c), Story::RunningCharacters());
    Continue();
}

std::string OpenCharacterCommand::GetSummary() const {
    return character ? IdOf(*character) : std::string("Error: No view selected");
}

// ---- flashbacks ----

namespace {
// The only link between the two flashback commands. The variable belongs to the flowchart, so
// XKCopyClothCommand has to run before XKFlashbackStart and in the same flowchart.
constexpr const char* kFlashbackCloth = "flashbackCloth";
}

void XKCopyClothCommand::OnEnter() {
    ::StoryDB* db = Story::GetStoryDB();
    auto sprite = db ? db->GetCurrentClothSprite() : nullptr;
    // Without a catalogue or a current outfit picture the variable is not touched and keeps the
    // name from an earlier copy, if there was one.
    if (sprite)
        if (Flowchart* flowchart = GetFlowchart()) flowchart->SetStringVariable(kFlashbackCloth, sprite->name);
    Continue();
}

void XKFlashbackStart::OnEnter() {
    Flowchart* flowchart = GetFlowchart();
    ExtendedHero* hero = engine::Host::Current().Find<ExtendedHero>();
    // The outfit is put on by name, straight on the hero found in the scene. Neither the
    // playthrough's outfit nor the saved temporary reference is changed.
    if (flowchart && hero) hero->SetTempCloth(flowchart->GetStringVariable(kFlashbackCloth));
    else engine::Log::Warning(GetLocationIdentifier() + ": no hero in the scene to wear the flashback outfit");
    Continue();
}

// Binds each command's document name to its class and its fields. Pictures and catalogue items are
// bound with Asset, and plain values and character handles with Field.
void RegisterLookCommands(engine::ComponentRegistry& registry) {
    RegisterCommand<SetCloth>(registry, "SetCloth")
        .Field("index", &SetCloth::index)
        .Field("addToGarderode", &SetCloth::addToGarderode);
    RegisterCommand<SetHair>(registry, "SetHair")
        .Field("index", &SetHair::index)
        .Field("addToGarderode", &SetHair::addToGarderode);
    // The name comes from a constant of the class and not from a literal, so it may differ from
    // the class name; "SetAccessory" below is a separate command.
    RegisterCommand<SetAccessoryIndex>(registry, SetAccessoryIndex::DocumentType)
        .Field("index", &SetAccessoryIndex::index)
        .Field("addToGarderode", &SetAccessoryIndex::addToGarderode);
    RegisterCommand<SetTempType>(registry, "SetTempType")
        .Field("Type", &SetTempType::Type)
        .Field("_addWardrobe", &SetTempType::_addWardrobe);
    RegisterCommand<SetAccessory>(registry, "SetAccessory")
        .Asset("oldJew", &SetAccessory::oldJew)
        .Asset("newJew", &SetAccessory::newJew)
        .Field("addWardrobe", &SetAccessory::addWardrobe);
    RegisterCommand<SetStatusSlot>(registry, "SetStatusSlot")
        .Asset("JewSlot", &SetStatusSlot::JewSlot)
        .Field("_isDisable", &SetStatusSlot::_isDisable)
        .Field("_allSlots", &SetStatusSlot::_allSlots);
    RegisterCommand<SetTemporaryCloth>(registry, "SetTemporaryCloth")
        .Field("character", &SetTemporaryCloth::character)
        .Asset("element", &SetTemporaryCloth::element)
        .Asset("cloth", &SetTemporaryCloth::cloth);
    RegisterCommand<SetTemporaryHaircut>(registry, "SetTemporaryHaircut")
        .Field("character", &SetTemporaryHaircut::character)
        .Asset("element", &SetTemporaryHaircut::element)
        .Asset("hair", &SetTemporaryHaircut::hair);
    RegisterCommand<SetTemporaryAcessory>(registry, "SetTemporaryAcessory")
        .Field("character", &SetTemporaryAcessory::character)
        .Asset("element", &SetTemporaryAcessory::element);
    RegisterCommand<SetTemporaryItems>(registry, "SetTemporaryItems")
        .Field("character", &SetTemporaryItems::character)
        .Asset("tempCloth", &SetTemporaryItems::tempCloth)
        .Asset("tempHaircut", &SetTemporaryItems::tempHaircut);
    RegisterCommand<TempResetCommand>(registry, "TempResetCommand")
        .Field("character", &TempResetCommand::character)
        .Field("resetCloth", &TempResetCommand::resetCloth)
        .Field("resetHair", &TempResetCommand::resetHair)
        .Field("resetAcessory", &TempResetCommand::resetAcessory);
    RegisterCommand<ClothResetCommand>(registry, "ClothResetCommand")
        .Field("character", &ClothResetCommand::character)
        .Field("resetAcessory", &ClothResetCommand::resetAcessory);
    RegisterCommand<AddCharacterElement>(registry, "AddCharacterElement")
        .Field("character", &AddCharacterElement::character)
        .Asset("element", &AddCharacterElement::element);
    RegisterCommand<RemoveCharacterElement>(registry, "RemoveCharacterElement")
        .Field("character", &RemoveCharacterElement::character)
        .Asset("element", &RemoveCharacterElement::element);
    RegisterCommand<DrawElementsCommand>(registry, "DrawElementsCommand")
        .Field("character", &DrawElementsCommand::character)
        .Field("drawElements", &DrawElementsCommand::drawElements)
        .Custom(
            "index",
            [](DrawElementsCommand& c, const engine::Json& v, engine::ReadContext&) {
                // The index goes through its own reader instead of Field and is written back as a
                // plain number, so that reader has to accept numbers for a saved command to load
                // again.
                c.index = ReadCharacterElementsIndex(v, "index");
            },
            [](const DrawElementsCommand& c, engine::WriteContext&) {
                return engine::Json(static_cast<int>(c.index));
            });
    RegisterCommand<CharacterNameCommand>(registry, "CharacterNameCommand")
        .Field("character", &CharacterNameCommand::character)
        .Field("name", &CharacterNameCommand::name);
    RegisterCommand<SetPortrait>(registry, "SetPortrait")
        .Field("_character", &SetPortrait::_character)
        .Field("_portrait", &SetPortrait::_portrait);
    RegisterCommand<OpenCharacterCommand>(registry, "OpenCharacterCommand")
        .Field("character", &OpenCharacterCommand::character);
    // The flashback commands have no fields of their own to register, because the outfit's name
    // travels in the flowchart variable.
    RegisterCommand<XKCopyClothCommand>(registry, "XKCopyClothCommand");
    RegisterCommand<XKFlashbackStart>(registry, "XKFlashbackStart");
}

} // namespace Quillon
