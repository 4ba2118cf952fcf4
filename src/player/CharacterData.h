#pragma once

#include "common/Json.h"

#include <optional>
#include <string>
#include <vector>

// The saved state of one character in a playthrough: portrait, name, drawn elements, temporary
// looks ("none" for no item) and whether the player has met it.
//
// The statics work on the running story's characters (Story::GetStoryData); with no running
// story they log a warning and do nothing, or answer as for a missing character.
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

    // The running story's entry for id, or a new one {id, no name, NONE, not opened}. Null only
    // when no story is running. The pointer is valid until the list changes.
    static CharacterData* GetOrCreate(const std::string& id);

    // The entry for id in the list (the running story's when null), unchanged when found;
    // otherwise a new opened entry with these values.
    static CharacterData* GetOrCreate(const std::string& id, const std::optional<std::string>& newName,
                                      const std::optional<std::string>& newClotRef,
                                      const std::optional<std::string>& newHairRef,
                                      const std::optional<std::string>& newAccessoryRef, int newDrawElements,
                                      int newElementsIndex, List* list = nullptr);
    // Exactly GetOrCreate with the same arguments; used to copy entries into a cleared list.
    static void SetValue(const std::string& id, const std::optional<std::string>& newName,
                         const std::optional<std::string>& newClotRef, const std::optional<std::string>& newHairRef,
                         const std::optional<std::string>& newAccessoryRef, int newDrawElements,
                         int newElementsIndex, List* list = nullptr);

    // The entry's name; null when there is no entry (none is created).
    static std::optional<std::string> GetName(const std::string& id);

    // Each of these finds or creates the entry, so asking about an unknown character adds it.
    static void SetName(const std::string& id, const std::optional<std::string>& name);
    static void SetPortrait(const std::string& id, const std::optional<std::string>& name);
    static void OpenCharacter(const std::string& id);
    static bool IsCharacterOpened(const std::string& id);
    static void SetTempClothRef(const std::string& id, const std::optional<std::string>& ref);
    static void SetTempHairRef(const std::string& id, const std::optional<std::string>& ref);
    static void SetTempAccessoryRef(const std::string& id, const std::optional<std::string>& ref);
    static void SetDrawElements(const std::string& id, DrawElements drawElements, CharacterElementsIndex index);

    friend bool operator==(const CharacterData&, const CharacterData&) = default;
};
