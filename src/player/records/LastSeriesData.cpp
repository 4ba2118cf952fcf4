/*
 * Copies a playthrough's state into an episode-start snapshot and writes it back when the episode
 * is restarted. Plain members travel through one shared table of pairs, while variables and
 * characters are rebuilt entry by entry into new lists. Taking replaces the earlier snapshot's
 * values, and restoring reads the snapshot without changing it, so the same snapshot can be
 * restored again.
 */
#include "player/records/LastSeriesData.h"

#include "common/Nullable.h"
#include "engine/Log.h"
#include "player/records/StoryData.h"

namespace {

// Each snapshot member beside the playthrough member it keeps. The variables and characters are
// lists of entries and copied entry by entry below; `purchasedType` and `seriesStartMake` are
// record members no playthrough member fills.
template <class Snapshot, class Playthrough, class Visitor>
void VisitPlaythroughMembers(Snapshot& snapshot, Playthrough& playthrough, Visitor visit) {
    // Both types are template parameters, so either side may be the const one: TakeFrom passes a
    // const playthrough and RestoreTo a const snapshot. The lambda they hand in picks the
    // direction of the copy.
    visit(snapshot.purchasedJewelry, playthrough.avalibleJewelry);
    visit(snapshot.purchasedHaircuts, playthrough.avalibleHair);
    visit(snapshot.purchasedCloth, playthrough.avalibleCloth);
    visit(snapshot.seriesStartCloth, playthrough.currentCloth);
    visit(snapshot.seriesStartHaircut, playthrough.currentHair);
    visit(snapshot.seriesStartRace, playthrough.currentRace);
    visit(snapshot.seriesStartJewelry, playthrough.currentJewelry);
    visit(snapshot.CurrentJewelryDic, playthrough.CurrentJewelryDic);
}

// A null source gives an empty list, never null, and a null id is passed on as an empty string.
CharacterData::List CopyCharacters(const CharacterData::List& from) {
    CharacterData::List characters{std::in_place};
    if (from)
        for (const auto& c : *from)
            CharacterData::SetValue(c.id.value_or(std::string()), c.characterName, c.tempClothRef, c.tempHairRef,
                                    c.tempAccessoryRef, c.drawElements, c.characterElementsIndex, &characters);
    return characters;
}

} // namespace

void LastSeriesData::TakeFrom(const StoryData& playthrough) {
    // Starting from a new list keeps variables of an earlier episode out of this snapshot.
    seriesVar.emplace();
    for (const auto& v : playthrough.VariablesForSaving().value_or(std::vector<SerializedVariable>{}))
        SerializedVariable::SetValue(v.name, v.value, v.type, &seriesVar);
    characterDatas = CopyCharacters(playthrough.characterDatas);
    VisitPlaythroughMembers(*this, playthrough, [](auto& kept, const auto& value) { kept = value; });
    isSet = true;
}

// Does not look at isSet: a snapshot never taken would overwrite the playthrough with empty lists
// and zeros, so check the flag before calling.
void LastSeriesData::RestoreTo(StoryData& playthrough) const {
    SerializedVariable::List variables{std::in_place};
    if (seriesVar)
        for (const auto& v : *seriesVar) SerializedVariable::GetOrCreate(v.name, v.value, v.type, &variables);
    playthrough.variables(std::move(variables));
    VisitPlaythroughMembers(*this, playthrough, [](const auto& kept, auto& value) { value = kept; });
    playthrough.characterDatas = CopyCharacters(characterDatas);
}

void LastSeriesData::SetValue(const std::optional<std::string>& n, const std::optional<std::string>& v,
                              const std::optional<std::string>& t) {
    SerializedVariable::SetValue(n, v, t, &seriesVar);
    engine::Log::Error("LastSeriesData");
}

void LastSeriesData::AddCloth(int id) { common::AddUnique(purchasedCloth, id); }
void LastSeriesData::AddHaircut(int id) { common::AddUnique(purchasedHaircuts, id); }
void LastSeriesData::AddJewelry(int id) { common::AddUnique(purchasedJewelry, id); }
void LastSeriesData::AddType(int id) { common::AddUnique(purchasedType, id); }
