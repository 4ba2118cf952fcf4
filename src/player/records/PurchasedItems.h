#pragma once

#include "common/Json.h"
#include "player/records/EBodySlot.h"
#include "player/records/Forks.h"
#include "player/records/NPCAvalibleItems.h"
#include "player/records/SerializedVariable.h"
#include "player/records/StoryData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Everything the player owns or has done in one story: what is bought once for the whole story,
// the wardrobe scene's lists and looks, the secondary characters' looks, and the save slots.
// Every read or write of the playthrough goes to the selected slot.
//
// The selected-slot operations expect SelectedIndex to name an existing slot. When it does not
// (no slots, or an index out of range) they log a warning and answer null, 0 or false, and the
// changing ones do nothing.
class PurchasedItems {
public:
    using IsJsonRecord = void;

    // One playthrough of the story.
    class StorySlot {
    public:
        using IsJsonRecord = void;

        int ID = -1;
        std::optional<StoryData> Data; // null while the slot is locked
        int Progress = 0;              // finished episodes; the next to play is Progress + 1
        bool IsUnlocked = false;
        // One entry per episode index, the fork ids taken in it.
        std::optional<std::vector<::Forks>> Forks{std::in_place};
        std::optional<std::string> Name;

        template <class Self, class Visitor>
        static void VisitMembers(Self& self, Visitor& visit) {
            visit("ID", self.ID);
            visit("Data", self.Data);
            visit("Progress", self.Progress);
            visit("IsUnlocked", self.IsUnlocked);
            visit("Forks", self.Forks, common::SingleOrArray{});
            visit("Name", self.Name);
        }
        friend bool operator==(const StorySlot&, const StorySlot&) = default;
    };

    std::optional<std::string> ID = std::string();
    std::optional<std::string> characterName;
    std::optional<std::vector<int>> purchasedCloth{std::in_place};
    std::optional<std::vector<int>> purchasedHair{std::in_place};
    std::optional<std::vector<int>> purchasedJewelry{std::in_place};
    std::optional<std::vector<int>> purchasedType{std::in_place};
    std::optional<std::vector<int>> purchasedCommands{std::in_place};
    std::optional<std::vector<std::string>> forks; // obsolete (version 0)
    std::optional<std::vector<::Forks>> Forks;     // obsolete (version 0)
    std::optional<std::vector<std::string>> purchasedItems{std::in_place};
    std::optional<std::vector<int>> purchasedRooms{std::in_place};
    std::optional<std::vector<int>> WardrobeAvalibleCloth{std::in_place};
    std::optional<std::vector<int>> WardrobeAvalibleHair{std::in_place};
    std::optional<std::vector<int>> WardrobeAvalibleJewelry{std::in_place};
    std::optional<std::vector<int>> WardrobeAvalibleType{std::in_place};
    std::optional<std::vector<std::string>> UnlockedCutscenes{std::in_place};
    int WardrobecurrentRace = 0;
    int WardrobecurrentCloth = 0;
    int WardrobecurrentHair = 0;
    int WardrobecurrentJewelry = 0;
    int Element = 0;
    SerializedVariable::List variables; // obsolete (version 0)
    std::optional<std::vector<NPCAvalibleItems>> npcAvalibleItems{std::in_place};
    int storyProgress = 0;          // obsolete (version 0)
    std::optional<StoryData> story; // obsolete (version 0)
    int SelectedIndex = 0;
    std::optional<std::vector<StorySlot>> Slots{std::in_place};

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("ID", self.ID);
        visit("characterName", self.characterName);
        visit("purchasedCloth", self.purchasedCloth);
        visit("purchasedHair", self.purchasedHair);
        visit("purchasedJewelry", self.purchasedJewelry);
        visit("purchasedType", self.purchasedType);
        visit("purchasedCommands", self.purchasedCommands);
        visit("forks", self.forks);
        visit("Forks", self.Forks, common::SingleOrArray{});
        visit("purchasedItems", self.purchasedItems);
        visit("purchasedRooms", self.purchasedRooms);
        visit("WardrobeAvalibleCloth", self.WardrobeAvalibleCloth);
        visit("WardrobeAvalibleHair", self.WardrobeAvalibleHair);
        visit("WardrobeAvalibleJewelry", self.WardrobeAvalibleJewelry);
        visit("WardrobeAvalibleType", self.WardrobeAvalibleType);
        visit("UnlockedCutscenes", self.UnlockedCutscenes);
        visit("WardrobecurrentRace", self.WardrobecurrentRace);
        visit("WardrobecurrentCloth", self.WardrobecurrentCloth);
        visit("WardrobecurrentHair", self.WardrobecurrentHair);
        visit("WardrobecurrentJewelry", self.WardrobecurrentJewelry);
        visit("Element", self.Element);
        visit("variables", self.variables);
        visit("npcAvalibleItems", self.npcAvalibleItems);
        visit("storyProgress", self.storyProgress);
        visit("story", self.story);
        visit("SelectedIndex", self.SelectedIndex);
        visit("Slots", self.Slots);
        // The hero's name again, as the property the original form wrote; a value read is
        // ignored so that characterName stays the one source.
        visit("CharacterName", self.characterName, common::WriteOnly{});
    }

    // ---- selected slot (nothing here saves) ----
    StoryData* Story();
    int Progress() const;
    int GetStoryProgress() const { return Progress(); }
    std::optional<std::vector<::Forks>>* ForksStory();
    void UpdateStoryForSlot(std::optional<StoryData> sd);
    void AddProgress();
    void SetProgress(int amount);
    void SetSlot(int index) { SelectedIndex = index; }
    int GetIndex() const { return SelectedIndex; }
    std::optional<std::vector<StorySlot>>& GetSlots() { return Slots; }
    void AddSlot(StorySlot slot);
    // The slot with this id (a slot's id is its position in Slots), or null.
    StorySlot* SlotWithId(int id);
    // Opens a locked slot with a fresh playthrough and selects it; a slot already open keeps its
    // playthrough and is selected. False, with nothing changed, when there is no such slot.
    bool UnlockAndSelect(int id);
    // The selected playthrough's variables (through the logging accessor); null without one.
    SerializedVariable::List* GetVariables();
    void SetVariables(SerializedVariable::List list);
    // The first variable of the selected playthrough named key, or null; logs what it walks.
    SerializedVariable* GetVariable(std::string_view key);

    // ---- forks ----
    // Records a fork taken in the current episode (index Progress); true when it is new there, and
    // the caller then saves.
    bool AddFork(const std::string& id);
    // The same for the given episode index; a negative index is refused with a warning.
    bool AddFork(const std::string& id, int progress);
    bool GotFork(const std::string& id);
    bool GotFork(const std::string& id, int progress);

    // ---- bought things ----
    void AddCloth(int index);
    void AddHair(int index);
    void AddJewelry(int index);
    void AddType(int index);
    void AddRoom(int index);
    void AddItem(const std::string& name);
    // True when the command is new to the list.
    bool AddCommand(int index);
    void AddSlotItem(int index, EBodySlot slot);
    bool GotCloth(int index) const;
    bool GotHair(int index) const;
    bool GotJewelry(int index) const;
    bool GotType(int index) const;
    bool GotRoom(int index) const;
    bool GotCommand(int index) const;
    bool GotItem(const std::string& name) const;
    bool GotSlotItem(int index, EBodySlot slot, const std::string& itemName) const;
    // Found or created (and kept) by id. The reference is valid until the list changes.
    NPCAvalibleItems& GetNPCAvalibleItems(const std::string& id);
    bool GotNPCItem(const std::string& id, EBodySlot slot, int item_id) const;

    const std::optional<std::string>& CharacterName() const { return characterName; }
    // Setting the property does nothing; the name is set through characterName.
    void CharacterName(const std::optional<std::string>&) {}

    friend bool operator==(const PurchasedItems&, const PurchasedItems&) = default;

private:
    StorySlot* SelectedSlot(std::string_view operation);
    const StorySlot* SelectedSlot(std::string_view operation) const;
    bool AddForkAt(StorySlot& slot, const std::string& id, int progress, bool padAsError);
};
