/*
 * Turns the settings file into a Settings value and back, and picks the folder the app's data
 * lives in. Load and ToJson both walk the same member table, so a member added there is read and
 * written alike. Load starts from the defaults and replaces a member only once its value has
 * passed the checks, collecting a message for each refusal instead of throwing on malformed JSON.
 */
#include "services/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/Json.h"
#include "services/http/NetHttpClient.h"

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

// The members the game fetches or opens as web addresses.
bool IsAddress(std::string_view name) {
    // Matched by text against the table's names: an address renamed or added there needs the same
    // name here, or Load stores it without the CheckHttpUrl test.
    return name == "probeUrl" || name == "probeFallbackUrl" || name == "legacyApiBase" || name == "webShopUrl";
}

} // namespace

Settings::Loaded Settings::Load(const std::filesystem::path& dataFolder) {
    Loaded loaded;
    const auto file = dataFolder / FileName;
    std::ifstream in(file);
    if (!in) return loaded; // no file: the defaults, which is not a problem
    std::stringstream text;
    text << in.rdbuf();
    common::Json json;
    try {
        json = common::ParseJson(text.str(), file.string(), MaxBytes);
    } catch (const common::JsonFormatError& e) {
        loaded.problems.push_back(std::string(e.what()) + "; the default settings are used");
        return loaded;
    }
    if (!json.is_object()) {
        loaded.problems.push_back(file.string() + " is not a JSON object; the default settings are used");
        return loaded;
    }
    // Members are judged one by one: {"supportEmail": 5, "legacyUserId": "7"} reports the first
    // and keeps its default, yet still stores "7".
    ForEachMember(loaded.settings, [&](const char* name, std::string& value) {
        auto it = json.find(name);
        if (it == json.end()) return;
        const auto refused = [&](const std::string& why) {
            loaded.problems.push_back(std::string("The setting \"") + name + "\" in " + file.string() + " " + why +
                                      "; its default is used");
        };
        if (!it->is_string()) return refused("is not text");
        const auto& given = it->get_ref<const std::string&>();
        if (IsAddress(name))
            if (const auto why = CheckHttpUrl(given); !why.empty()) return refused("is no web address: " + why);
        value = given;
    });
    return loaded;
}

common::Json Settings::ToJson() const {
    common::Json json = common::Json::object();
    // The table hands out non-const references, which a const object cannot give, so a copy is
    // walked.
    Settings copy = *this;
    ForEachMember(copy, [&](const char* name, std::string& value) { json[name] = value; });
    return json;
}

std::filesystem::path DefaultDataFolder() {
    // A variable set but empty counts as unset; used as it is, it would give the relative path
    // "stories".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "stories";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "stories";
    return std::filesystem::current_path() / "stories-data";
}

} // namespace services
