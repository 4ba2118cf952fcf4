/*
 * Looks up characters by id in the list the caller passes and reads or changes the entry found.
 * Checked turns a null list into a warning, Find searches from the front, and the two GetOrCreate
 * overloads append an entry only when that search fails. The setters go through the short overload
 * and then write their fields; GetName searches without adding. Nothing is cached between calls,
 * so a change lands directly in the caller's list.
 */
#include "player/records/CharacterData.h"

#include "common/Nullable.h"
#include "engine/Log.h"

namespace {

// Callers pass the running story's list, which is null while no story runs.
CharacterData::List* Checked(CharacterData::List* list, const std::string& id) {
    if (list == nullptr) engine::Log::Warning("No story is running: character " + id + " is not kept");
    return list;
}

// A list can be absent in two ways: a null pointer, caught by Checked, and an empty optional,
// which here simply means no entry.
CharacterData* Find(CharacterData::List& list, const std::string& id) {
    if (!list) return nullptr;
    for (auto& entry : *list) {
        // The first match wins if an id occurs twice. An entry whose id is unset matches nothing,
        // not even an empty string.
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

} // namespace

// Parameters run cloth, accessory, hair, but the initialisers follow the members' declaration
// order, hair before accessory. All are optional strings, so swapped arguments would still
// compile.
CharacterData::CharacterData(std::optional<std::string> id, std::optional<std::string> name, DrawElements drawElements,
                             std::optional<std::string> tempClothRef, std::optional<std::string> tempAccRef,
                             std::optional<std::string> tempHairRef, bool isOpened)
    : id(std::move(id)), characterName(std::move(name)), drawElements(static_cast<int>(drawElements)),
      tempClothRef(std::move(tempClothRef)), tempHairRef(std::move(tempHairRef)),
      tempAccessoryRef(std::move(tempAccRef)), isOpened(isOpened) {}

// Adds a character the player has not met yet; the longer overload adds one already opened.
CharacterData* CharacterData::GetOrCreate(const std::string& id, List* characters) {
    List* list = Checked(characters, id);
    if (list == nullptr) return nullptr;
    if (CharacterData* found = Find(*list, id)) return found;
    CharacterData entry;
    entry.id = id;
    entry.drawElements = static_cast<int>(DrawElements::NONE);
    entry.isOpened = false;
    auto& entries = common::EnsureList(*list);
    entries.push_back(std::move(entry));
    // Points into the vector. A later append may move the elements, so use the pointer before
    // adding another character.
    return &entries.back();
}

CharacterData* CharacterData::GetOrCreate(const std::string& id, const std::optional<std::string>& newName,
                                          const std::optional<std::string>& newClotRef,
                                          const std::optional<std::string>& newHairRef,
                                          const std::optional<std::string>& newAccessoryRef, int newDrawElements,
                                          int newElementsIndex, List* list) {
    if (Checked(list, id) == nullptr) return nullptr;
    // The values passed in are ignored for a known id: if the entry is named Ann and the call says
    // Anna, it stays Ann.
    if (CharacterData* found = Find(*list, id)) return found;
    CharacterData entry;
    entry.id = id;
    entry.characterName = newName;
    entry.tempClothRef = newClotRef;
    entry.tempHairRef = newHairRef;
    entry.tempAccessoryRef = newAccessoryRef;
    entry.drawElements = newDrawElements;
    entry.characterElementsIndex = newElementsIndex;
    entry.isOpened = true;
    auto& entries = common::EnsureList(*list);
    entries.push_back(std::move(entry));
    return &entries.back();
}

// Does not overwrite. Of two calls with the same id, the first one's values remain, so replacing
// entries requires clearing the list beforehand.
void CharacterData::SetValue(const std::string& id, const std::optional<std::string>& newName,
                             const std::optional<std::string>& newClotRef, const std::optional<std::string>& newHairRef,
                             const std::optional<std::string>& newAccessoryRef, int newDrawElements,
                             int newElementsIndex, List* list) {
    GetOrCreate(id, newName, newClotRef, newHairRef, newAccessoryRef, newDrawElements, newElementsIndex, list);
}

// No list, no entry and an entry without a name all give the same empty result.
std::optional<std::string> CharacterData::GetName(const std::string& id, List* characters) {
    List* list = Checked(characters, id);
    if (list == nullptr) return std::nullopt;
    CharacterData* found = Find(*list, id);
    return found ? found->characterName : std::nullopt;
}

// An empty name clears the stored one, and still adds the entry if the id is unknown.
void CharacterData::SetName(const std::string& id, const std::optional<std::string>& name, List* list) {
    if (CharacterData* entry = GetOrCreate(id, list)) entry->characterName = name;
}

void CharacterData::SetPortrait(const std::string& id, const std::optional<std::string>& name, List* list) {
    if (CharacterData* entry = GetOrCreate(id, list)) entry->Portrait = name;
}

void CharacterData::OpenCharacter(const std::string& id, List* list) {
    if (CharacterData* entry = GetOrCreate(id, list)) entry->isOpened = true;
}

// Asking about an unknown id appends an unopened entry and answers false, so this query can
// invalidate pointers into the list. Without a list the answer is also false.
bool CharacterData::IsCharacterOpened(const std::string& id, List* list) {
    CharacterData* entry = GetOrCreate(id, list);
    return entry != nullptr && entry->isOpened;
}

// The reference is stored as given: "none" is kept as text, while an empty optional unsets the
// field. The hair and accessory setters work the same way.
void CharacterData::SetTempClothRef(const std::string& id, const std::optional<std::string>& ref, List* list) {
    if (CharacterData* entry = GetOrCreate(id, list)) entry->tempClothRef = ref;
}

void CharacterData::SetTempHairRef(const std::string& id, const std::optional<std::string>& ref, List* list) {
    if (CharacterData* entry = GetOrCreate(id, list)) entry->tempHairRef = ref;
}

void CharacterData::SetTempAccessoryRef(const std::string& id, const std::optional<std::string>& ref, List* list) {
    if (CharacterData* entry = GetOrCreate(id, list)) entry->tempAccessoryRef = ref;
}

// Writes both fields together, as the plain integers the record keeps; FrontLayer, for example, is
// stored as 6.
void CharacterData::SetDrawElements(const std::string& id, DrawElements drawElements, CharacterElementsIndex index,
                                    List* list) {
    if (CharacterData* entry = GetOrCreate(id, list)) {
        entry->drawElements = static_cast<int>(drawElements);
        entry->characterElementsIndex = static_cast<int>(index);
    }
}
