/*
 * Guards the story variables: the two accessors log each use, while the name search does not.
 */
#include "player/records/StoryData.h"

#include "engine/Log.h"

#include <algorithm>

SerializedVariable::List& StoryData::variables() {
    engine::Log::Warning("From?");
    return variables_;
}

void StoryData::variables(SerializedVariable::List list) {
    engine::Log::Warning("Who changed?");
    variables_ = std::move(list);
}

bool StoryData::ContainVarialble(std::string_view name) const {
    // Reads the member directly, so a search logs nothing; a null list or an entry without a name
    // is no match.
    return variables_ && std::any_of(variables_->begin(), variables_->end(),
                                     [&](const SerializedVariable& v) { return v.name && *v.name == name; });
}
