#pragma once

#include "common/Json.h"
#include "player/records/CharacterData.h"
#include "player/records/LastSeriesData.h"
#include "player/records/SerializedVariable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The state of one playthrough: the save point, the scene's view, background and sounds, the
// hero's look, the story variables, the characters and the episode-start snapshot.
class StoryData {
public:
    using IsJsonRecord = void;

    static constexpr const char* SAVE_STORY_VERSION = "0.8f";

    std::optional<std::string> saveStoryVersion = std::string(SAVE_STORY_VERSION);
    int storyID = 0;
    std::optional<std::string> savedBlock;
    int savedCommand = 0;
    std::optional<std::string> viewID;
    std::optional<std::string> BackgroundID;
    std::optional<std::string> musicID;
    std::optional<std::string> soundID;
    std::optional<std::vector<std::string>> soundsID{std::in_place};
    std::optional<std::string> ambienceID;
    int currentRace = 0;
    int currentCloth = 0;
    int currentHair = 0;
    int currentJewelry = 0;
    bool activeRace = true;
    bool activeCloth = true;
    bool activeHair = true;
    bool activeJewelry = true;
    float storySound = 1.0f;
    float ambienceSound = 1.0f;
    std::optional<std::vector<int>> avalibleCloth{std::in_place};
    std::optional<std::vector<int>> avalibleHair{std::in_place};
    std::optional<std::vector<int>> avalibleJewelry{std::in_place};
    std::optional<std::vector<int>> avalibleType{std::in_place};
    CharacterData::List characterDatas{std::in_place};
    std::optional<LastSeriesData> lastSeriesData{std::in_place};
    std::optional<common::OrderedMap<int>> CurrentJewelryDic{std::in_place};
    std::optional<common::OrderedMap<bool>> CurrentSlotStatus{std::in_place};

    // The story variables. Both accessors log a warning: the variables should be reached
    // through the slot operations, and the lines show who reaches past them ("From?" on
    // reading, "Who changed?" on replacing).
    SerializedVariable::List& variables();
    void variables(SerializedVariable::List list);
    // For saving and for internal look-ups, without the warning.
    const SerializedVariable::List& VariablesForSaving() const { return variables_; }

    // A variable with exactly this name exists.
    bool ContainVarialble(std::string_view name) const;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("saveStoryVersion", self.saveStoryVersion);
        visit("storyID", self.storyID);
        visit("savedBlock", self.savedBlock);
        visit("savedCommand", self.savedCommand);
        visit("viewID", self.viewID);
        visit("BackgroundID", self.BackgroundID);
        visit("musicID", self.musicID);
        visit("soundID", self.soundID);
        visit("soundsID", self.soundsID);
        visit("ambienceID", self.ambienceID);
        visit("currentRace", self.currentRace);
        visit("currentCloth", self.currentCloth);
        visit("currentHair", self.currentHair);
        visit("currentJewelry", self.currentJewelry);
        visit("activeRace", self.activeRace);
        visit("activeCloth", self.activeCloth);
        visit("activeHair", self.activeHair);
        visit("activeJewelry", self.activeJewelry);
        visit("storySound", self.storySound);
        visit("ambienceSound", self.ambienceSound);
        visit("avalibleCloth", self.avalibleCloth);
        visit("avalibleHair", self.avalibleHair);
        visit("avalibleJewelry", self.avalibleJewelry);
        visit("avalibleType", self.avalibleType);
        visit("characterDatas", self.characterDatas);
        visit("lastSeriesData", self.lastSeriesData);
        visit("CurrentJewelryDic", self.CurrentJewelryDic);
        visit("CurrentSlotStatus", self.CurrentSlotStatus);
        // A property in the record's original form, so it comes after the fields.
        visit("variables", self.variables_);
    }

    // Member by member: a save point tells by it whether more than its own place moved.
    friend bool operator==(const StoryData&, const StoryData&) = default;

private:
    SerializedVariable::List variables_{std::in_place};
};
