#pragma once

#include "common/Json.h"
#include "player/records/CharacterData.h"
#include "player/records/SerializedVariable.h"

#include <optional>
#include <string>
#include <vector>

class StoryData;

// The snapshot taken when an episode starts (variables, characters, owned and current
// wardrobe), from which a restart of the episode takes everything back.
class LastSeriesData {
public:
    using IsJsonRecord = void;

    SerializedVariable::List seriesVar{std::in_place};
    CharacterData::List characterDatas{std::in_place};
    std::optional<common::OrderedMap<int>> CurrentJewelryDic{std::in_place};
    std::optional<std::vector<int>> purchasedCloth{std::in_place};
    std::optional<std::vector<int>> purchasedHaircuts{std::in_place};
    std::optional<std::vector<int>> purchasedJewelry{std::in_place};
    std::optional<std::vector<int>> purchasedType{std::in_place};
    int seriesStartCloth = 0;
    int seriesStartHaircut = 0;
    int seriesStartRace = 0;
    int seriesStartJewelry = 0;
    int seriesStartMake = 0;
    bool isSet = false;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("seriesVar", self.seriesVar);
        visit("characterDatas", self.characterDatas);
        visit("CurrentJewelryDic", self.CurrentJewelryDic);
        visit("purchasedCloth", self.purchasedCloth);
        visit("purchasedHaircuts", self.purchasedHaircuts);
        visit("purchasedJewelry", self.purchasedJewelry);
        visit("purchasedType", self.purchasedType);
        visit("seriesStartCloth", self.seriesStartCloth);
        visit("seriesStartHaircut", self.seriesStartHaircut);
        visit("seriesStartRace", self.seriesStartRace);
        visit("seriesStartJewelry", self.seriesStartJewelry);
        visit("seriesStartMake", self.seriesStartMake);
        visit("isSet", self.isSet);
    }

    // The snapshot of a playthrough at its episode's start (marks it set), and the way back: the
    // playthrough takes the snapshot's variables, characters, looks and owned lists. Both walk
    // VisitPlaythroughMembers, so a member kept one way is restored the other.
    void TakeFrom(const StoryData& playthrough);
    void RestoreTo(StoryData& playthrough) const;

    // SerializedVariable::SetValue on seriesVar, then the error-level line "LastSeriesData".
    void SetValue(const std::optional<std::string>& n, const std::optional<std::string>& v,
                  const std::optional<std::string>& t);
    void SetVariables(SerializedVariable::List variables) { seriesVar = std::move(variables); }

    // Each appends once (no duplicates), creating the list when null.
    void AddCloth(int id);
    void AddHaircut(int id);
    void AddJewelry(int id);
    void AddType(int id);

    friend bool operator==(const LastSeriesData&, const LastSeriesData&) = default;
};
