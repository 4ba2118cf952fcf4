#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Executor.h"
#include "engine/Handle.h"
#include "engine/Host.h"
#include "engine/Task.h"
#include "engine/ui/UiText.h"
#include "services/auth/Auth.h"
#include "services/database/Database.h"
#include "services/device/Device.h"
#include "services/device/DeviceStore.h"
#include "services/http/HttpClient.h"
#include "services/store/Store.h"
#include "shell/settings/LanguageChoice.h"

class CloudAuth;
class ConnectedCoroutine;
namespace Corvane::Utilities {
class ConnectivityManager;
}

// The game's start-up, composed once. The game executable runs it over the embedded services in its
// data folder; the start-up tests run the same steps over fakes, so the two cannot drift apart. Each
// step is separate because the executable checks its arguments between them (a language the tables
// lack is refused before the data folder is touched) and tests replace services between them.
class GameStartup {
public:
    // What fills the service slots. An empty member leaves its slot as it is, so a test can put a
    // fake there (or empty it) before or after.
    struct Services {
        std::shared_ptr<services::Database> database;
        std::shared_ptr<services::Auth> auth;
        std::shared_ptr<services::Device> device;
        std::shared_ptr<services::DeviceStore> deviceStore;
        std::shared_ptr<services::HttpClient> http;
    };

    // The embedded services over one data folder, and the store the database and sign-in share;
    // the store must outlive them.
    struct Embedded {
        std::shared_ptr<services::Store> store;
        Services services;
    };

    // The start-up steps other parts own (see StartupSeams); an empty one keeps the slot as it is.
    struct Steps {
        std::function<void()> initializeAds;
        std::function<engine::Task<std::vector<std::string>>()> updateCatalogues;
        std::function<engine::Task<void>(const std::string& scene)> loadFirstScene;
        std::function<void(const std::string& scene)> loadSceneDirect;
        std::function<void(const std::string& key)> releaseVersionContent;
    };

    struct BootOptions {
        std::string probeUrl, fallbackUrl;
        Steps steps;
    };

    // The boot scene's pieces that callers drive or read. Valid while the boot scene is open.
    struct BootScene {
        Corvane::Utilities::ConnectivityManager* probe = nullptr;
        ConnectedCoroutine* driver = nullptr;
        CloudAuth* cloudAuth = nullptr;
        engine::Handle<engine::UiText> status, uid;
        bool dialogs = false;       // false: the dialog service template could not be made
        bool loadingScreen = false; // false: the first scene loads without the loading screen
    };

    // The localization tables of the content; false when it has none.
    static bool LoadTexts(const std::filesystem::path& contentRoot);
    // Component types, asset kinds and the content delivery over `contentRoot`, serving `host`.
    static void LoadContent(engine::Host& host, const std::filesystem::path& contentRoot);
    // Opens the record store in `dataFolder` and the services over it. Throws when the store cannot be
    // opened or read (not a database, another copy of the game holds it); nothing is written then.
    static Embedded OpenEmbedded(const std::filesystem::path& dataFolder, engine::Executor* httpWorkers);
    static void WireServices(const Services& services);
    // The embedded cloud starts with the nodes the content brings in place of a hosted cloud's:
    // "<package>/cloud/<path>.json" holds the value of the node at <path> (a story's price node
    // "stories/QY"). Each is written only where the database holds nothing, so a value changed in
    // the store since stays. A file that does not read as JSON, or a write that fails, is logged and
    // the others go on.
    static void SeedCloud(services::Database& database, const std::filesystem::path& contentRoot);
    // Makes the start language current, then keeps every later switch on the device and in the
    // player's record, and the device-local keys in the device store. Needs the services wired.
    static LanguageChoice::Start StartLanguage(const std::optional<std::string>& requested);
    // The cloud record service's dialogs and the boot scene "loader" with its objects; start-up begins
    // with the host's next frames.
    static BootScene BuildBootScene(engine::Host& host, const BootOptions& options);
};
