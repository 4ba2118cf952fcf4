/*
 * Builds the text keys that mark backgrounds as seen and keeps key lists free of entries that
 * differ only in letter case.
 */
#include "story/runtime/views/BackgroundID.h"

#include <algorithm>

#include "common/Text.h"
#include "engine/Log.h"

std::string BackgroundID::GetBackId(const std::string& back, int episodeId) {
    return engine::Log::Format("ep{0}:{1}", episodeId, back);
}

std::string BackgroundID::GetBackVariantId(const std::string& back, int episodeId, const std::string& variable,
                                           const std::string& variant) {
    return engine::Log::Format("ep{0}:{1}:{2}:{3}", episodeId, back, variable, variant);
}

bool BackgroundID::Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::string& k) { return common::EqualsIgnoreCase(k, key); });
}

bool BackgroundID::AddUnique(std::vector<std::string>& keys, const std::string& key) {
    // The spelling stored first stays: with ep0:Park in the list, adding ep0:PARK returns false
    // and leaves the list as it was.
    if (Contains(keys, key)) return false;
    keys.push_back(key);
    return true;
}
