#include "player/records/StoryData.h"

#include "common/LogSink.h"

#include <algorithm>

SerializedVariable::List& StoryData::variables() {
    common::LogWarning("From?");
    return variables_;
}

void StoryData::variables(SerializedVariable::List list) {
    common::LogWarning("Who changed?");
    variables_ = std::move(list);
}

bool StoryData::ContainVarialble(std::string_view name) const {
    return variables_ && std::any_of(variables_->begin(), variables_->end(),
                                     [&](const SerializedVariable& v) { return v.name && *v.name == name; });
}
