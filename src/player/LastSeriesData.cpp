/*
 * Hands values to the base class with this class's own seriesVar as the target, and adds bought
 * ids to four separate lists through one shared helper.
 */
#include "player/LastSeriesData.h"

#include "common/LogSink.h"
#include "common/Nullable.h"

void LastSeriesData::SetValue(const std::optional<std::string>& n, const std::optional<std::string>& v,
                              const std::optional<std::string>& t) {
    SerializedVariable::SetValue(n, v, t, &seriesVar);
    // The entry is logged whatever the three values hold.
    common::LogError("LastSeriesData");
}

void LastSeriesData::AddCloth(int id) { common::AddUnique(purchasedCloth, id); }
void LastSeriesData::AddHaircut(int id) { common::AddUnique(purchasedHaircuts, id); }
void LastSeriesData::AddJewelry(int id) { common::AddUnique(purchasedJewelry, id); }
void LastSeriesData::AddType(int id) { common::AddUnique(purchasedType, id); }
