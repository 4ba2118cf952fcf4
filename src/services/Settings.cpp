/*
 * Turns settings.json into a Settings value and back, and picks the folder the file lives in. Load
 * starts from the defaults and overwrites just the members the file gives as text, collecting a
 * message for what it could not use instead of throwing. ForEachMember drives both directions, so
 * a member added there is read and written under the same name.
 */
#include "services/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace services {

namespace {

// The members with their JSON names, in file order; one table for reading and writing.
template <class F>
void ForEachMember(Settings& s, F f) {
    f("adsAppKey", s.adsAppKey);
    f("adUnitId", s.adUnitId);
    f("adUnitIdReward", s.adUnitIdReward);
    f("bannerAdUnitId", s.bannerAdUnitId);
    f("probeUrl", s.probeUrl);
    f("probeFallbackUrl", s.probeFallbackUrl);
    f("legacyApiBase", s.legacyApiBase);
    f("legacyUserId", s.legacyUserId);
    f("supportEmail", s.supportEmail);
    f("webShopUrl", s.webShopUrl);
}

} // namespace

Settings::Loaded Settings::Load(const std::filesystem::path& dataFolder) {
    Loaded loaded;
    const auto file = dataFolder / FileName;
    std::ifstream in(file);
    if (!in) return loaded; // no file: the defaults, which is not a problem
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check reports; an empty file ends there too.
    const auto json = common::Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        loaded.problems.push_back(file.string() + " is not a JSON object; the default settings are used");
        return loaded;
    }
    ForEachMember(loaded.settings, [&](const char* name, std::string& value) {
        auto it = json.find(name);
        // An absent member keeps its default without a problem being noted.
        if (it == json.end()) return;
        if (it->is_string()) value = it->get<std::string>();
        else
            loaded.problems.push_back(std::string("The setting \"") + name + "\" in " + file.string() +
                                      " is not text; its default is used");
    });
    return loaded;
}

common::Json Settings::ToJson() const {
    common::Json json = common::Json::object();
    // ForEachMember needs a mutable Settings, so this const method walks a copy.
    Settings copy = *this;
    ForEachMember(copy, [&](const char* name, std::string& value) { json[name] = value; });
    return json;
}

std::filesystem::path DefaultDataFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "stories";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "stories";
    return std::filesystem::current_path() / "stories-data";
}

} // namespace services
