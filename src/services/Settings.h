#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "common/JsonValue.h"

namespace services {

// The settings of the app, read from settings.json in the data folder. Every member has a default,
// so a missing file, a missing member or a member of the wrong type falls back to it (and says so
// in the problems of the load); members the app does not know are ignored. The web addresses must
// be http or https ones the client can fetch (services::CheckHttpUrl).
struct Settings {
    static constexpr const char* FileName = "settings.json";
    // A settings file is a few hundred bytes; a larger one is refused whole, unread.
    static constexpr std::size_t MaxBytes = std::size_t{1} << 20;

    // Rewarded-video ads: the application key (48 hex digits) and the ad-unit ids (16 hex digits).
    // No values ship with the app; the ads service reads them from here.
    std::string adsAppKey;
    std::string adUnitId;
    std::string adUnitIdReward;
    std::string bannerAdUnitId;
    // Reachability probe: the first address, then the fallback.
    std::string probeUrl = "https://www.example.com/";
    std::string probeFallbackUrl = "https://www.example.org/";
    // The older module's web API and its fixed user id.
    std::string legacyApiBase = "https://api.example.com/vantor/api";
    std::string legacyUserId;
    std::string supportEmail = "support@example.com";
    std::string webShopUrl = "https://www.example.com/shop";

    struct Loaded;
    static Loaded Load(const std::filesystem::path& dataFolder);
    common::Json ToJson() const;
};

struct Settings::Loaded {
    Settings settings;
    std::vector<std::string> problems; // each names the file or the member and what was wrong
};

// Where the app keeps its data when no --data-dir is given: $XDG_DATA_HOME/stories, else
// ~/.local/share/stories, else ./stories-data.
std::filesystem::path DefaultDataFolder();

} // namespace services
