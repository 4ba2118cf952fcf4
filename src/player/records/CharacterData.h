#pragma once

#include "common/Json.h"

#include <optional>
#include <string>
#include <vector>

// The saved state of one character in a playthrough: portrait, name, drawn elements, temporary
// looks ("none" for no item) and whether the player has met it.
//
// The statics work on the list they are given (the running story's is Story::RunningCharacters);
// with no list, that is no running story, they log a warning and do nothing, or answer as for a
// missing character.
class CharacterData {
public:
    using IsJsonRecord = void;
    using List = std::optional<std::vector<CharacterData>>;

    // Scoped: TRUE and FALSE are macros on some platforms.
    enum class DrawElements { NONE = 0, TRUE = 1, FALSE = 2 };
    enum class CharacterElementsIndex { BackLayer = 0, FrontLayer = 6 };

    std::optional<std::string> id;
    std::optional<std::string> Portrait;
    std::optional<std::string> characterName;
    int drawElements = 0;           // a DrawElements value
    int characterElementsIndex = 0; // a CharacterElementsIndex value
    std::optional<std::string> tempClothRef;
    std::optional<std::string> tempHairRef;
    std::optional<std::string> tempAccessoryRef;
    bool isOpened = false;

    CharacterData() = default;
    // Leaves Portrait and characterElementsIndex unset. Note the order: cloth, accessory, hair.
    CharacterData(std::optional<std::string> id, std::optional<std::string> name, DrawElements drawElements,
                  std::optional<std::string> tempClothRef, std::optional<std::string> tempAccRef,
                  std::optional<std::string> tempHairRef, bool isOpened);

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("Portrait", self.Portrait);
        visit("characterName", self.characterName);
        visit("drawElements", self.drawElements);
        visit("characterElementsIndex", self.characterElementsIndex);
        visit("tempClothRef", self.tempClothRef);
        visit("tempHairRef", self.tempHairRef);
        visit("tempAccessoryRef", self.tempAccessoryRef);
        visit("isOpened", self.isOpened);
    }

    // The list's entry for id, or a new one {id, no name, NONE, not opened}. Null only without a
    // list. The pointer is valid until the list changes.
    static CharacterData* GetOrCreate(const std::string& id, List* list);

    // The entry for id in the list, unchanged when found; otherwise a new opened entry with these
    // values.
    static CharacterData* GetOrCreate(const std::string& id, const std::optional<std::string>& newName,
                                      const std::optional<std::string>& newClotRef,
                                      const std::optional<std::string>& newHairRef,
                                      const std::optional<std::string>& newAccessoryRef, int newDrawElements,
                                      int newElementsIndex, List* list);
    // Exactly GetOrCreate with the same arguments; used to copy entries into a cleared list.
    static void SetValue(const std::string& id, const std::optional<std::string>& newName,
                         const std::optional<std::string>& newClotRef, const std::optional<std::string>& newHairRef,
                         const std::optional<std::string>& newAccessoryRef, int newDrawElements, int newElementsIndex,
                         List* list);

    // The entry's name; null when there is no entry (none is created).
    static std::optional<std::string> GetName(const std::string& id, List* list);

    // Each of these finds or creates the entry, so asking about an unknown character adds it.
    static void SetName(const std::string& id, const std::optional<std::string>& name, List* list);
    static void SetPortrait(const std::string& id, const std::optional<std::string>& name, List* list);
    static void OpenCharacter(const std::string& id, List* list);
    static bool IsCharacterOpened(const std::string& id, List* list);
    static void SetTempClothRef(const std::string& id, const std::optional<std::string>& ref, List* list);
    static void SetTempHairRef(const std::string& id, const std::optional<std::string>& ref, List* list);
    static void SetTempAccessoryRef(const std::string& id, const std::optional<std::string>& ref, List* list);
    static void SetDrawElements(const std::string& id, DrawElements drawElements, CharacterElementsIndex index,
                                List* list);

    friend bool operator==(const CharacterData&, const CharacterData&) = default;
};
