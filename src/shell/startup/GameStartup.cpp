/*
 * Runs start-up as separate static steps that share state through process-wide slots: services go
 * into Service<T>, replaceable steps into StartupSeams. OpenEmbedded only builds the services;
 * WireServices makes them current, which StartLanguage relies on. LoadContent registers the
 * component types that BuildBootScene's templates are read with, so it comes before it.
 * BuildBootScene assembles objects and returns pointers and handles to them; the work starts in
 * later frames.
 */
#include "shell/startup/GameStartup.h"

#include "player/records/RecordMigration.h"
#include "shell/menu/Migrator.h"

#include <fstream>

#include "common/Json.h"
#include "common/Service.h"
#include "engine/ContentDelivery.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "player/startup/AppUpdate.h"
#include "player/startup/CloudAuth.h"
#include "player/startup/ConnectedCoroutine.h"
#include "player/startup/ConnectivityManager.h"
#include "player/startup/StartupSeams.h"
#include "player/startup/UserDisconnectUI.h"
#include "services/auth/EmbeddedAuth.h"
#include "services/database/EmbeddedDatabase.h"
#include "services/device/LocalDevice.h"
#include "services/http/NetHttpClient.h"
#include "shell/settings/DeviceKeys.h"
#include "shell/settings/LanguageRecord.h"
#include "shell/startup/CloudDialogs.h"
#include "shell/startup/GameContent.h"

namespace {

// An empty pointer is skipped, so wiring a partial set never clears a service already there.
template <class T>
void Fill(const std::shared_ptr<T>& service) {
    if (service) Service<T>::Set(service);
}

// The same rule for a step: an empty function copied over the slot would wipe the step it holds.
template <class Slot, class F>
void Fill(Slot& slot, const F& step) {
    if (step) slot = step;
}

} // namespace

bool GameStartup::LoadTexts(const std::filesystem::path& contentRoot) {
    return engine::Localization::LoadFolder(contentRoot / "localization");
}

void GameStartup::LoadContent(engine::Host& host, const std::filesystem::path& contentRoot) {
    // Reset comes first, so the delivery attached to the host is the one over this content root.
    engine::ContentDelivery::Reset(contentRoot);
    engine::ContentDelivery::Shared().Attach(host);
    RegisterGameContent();
    // Records of older forms name their stories by id; the content's cards map them to records.
    RecordMigration::CardsSource = [] { return Migrator::ContentCards(); };
}

GameStartup::Embedded GameStartup::OpenEmbedded(const std::filesystem::path& dataFolder,
                                                engine::Executor* httpWorkers) {
    Embedded embedded;
    // Opened first: the database and the sign-in are built over this one store, and if it throws,
    // no service has been made.
    embedded.store = std::make_shared<services::Store>(dataFolder);
    embedded.services.database = std::make_shared<services::EmbeddedDatabase>(embedded.store);
    embedded.services.auth = std::make_shared<services::EmbeddedAuth>(embedded.store);
    embedded.services.device = std::make_shared<services::LocalDevice>(dataFolder);
    embedded.services.deviceStore = std::make_shared<services::DeviceStore>(dataFolder);
    embedded.services.http = std::make_shared<services::NetHttpClient>(httpWorkers);
    return embedded;
}

void GameStartup::WireServices(const Services& services) {
    Fill(services.database);
    Fill(services.auth);
    Fill(services.device);
    Fill(services.deviceStore);
    Fill(services.http);
}

void GameStartup::SeedCloud(services::Database& database, const std::filesystem::path& contentRoot) {
    std::error_code ec;
    // With the error code, a missing content root gives an empty iteration instead of an
    // exception.
    for (const auto& package : std::filesystem::directory_iterator(contentRoot, ec)) {
        const auto seeds = package.path() / "cloud";
        if (!std::filesystem::is_directory(seeds, ec)) continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(seeds, ec)) {
            if (!file.is_regular_file() || file.path().extension() != ".json") continue;
            // The path below the cloud folder without its extension, with forward slashes on every
            // platform: story/cloud/stories/QY.json gives stories/QY.
            const std::string path = std::filesystem::relative(file.path(), seeds).replace_extension().generic_string();
            common::Json value;
            try {
                std::ifstream in(file.path());
                value = common::Json::parse(in);
            } catch (const std::exception& e) {
                engine::Log::Warning("Cloud seed " + file.path().string() +
                                     " is not JSON; it is left out: " + e.what());
                continue;
            }
            // The existence check runs inside the update, on the snapshot the database hands over,
            // not in a separate read before it. The value is captured by copy, so the callback
            // does not depend on this loop's variables.
            auto written = database.UpdateIf(path, [value](const services::Snapshot& current) {
                return current.exists ? std::nullopt : std::optional<common::Json>(value);
            });
            // The task is looked at once and not awaited: one still running leaves no log line.
            if (written.IsFaulted())
                engine::Log::Warning("Cloud seed " + path + " was not written: " + written.Error().message);
            else if (written.IsCompleted() && written.Result()) engine::Log::Info("Cloud seed " + path + " written");
        }
    }
}

LanguageChoice::Start GameStartup::StartLanguage(const std::optional<std::string>& requested) {
    const auto start = LanguageChoice::ApplyAtStart(requested);
    BindLanguageToPlayerRecord();
    BindDeviceKeys();
    return start;
}

GameStartup::BootScene GameStartup::BuildBootScene(engine::Host& host, const BootOptions& options) {
    const Steps& steps = options.steps;
    // Set before any boot object is made, so a component that reads a seam finds the given step
    // already there.
    Fill(StartupSeams::InitializeAds, steps.initializeAds);
    Fill(StartupSeams::UpdateCatalogues, steps.updateCatalogues);
    Fill(StartupSeams::LoadFirstScene, steps.loadFirstScene);
    Fill(StartupSeams::LoadSceneDirect, steps.loadSceneDirect);
    Fill(StartupSeams::ReleaseVersionContent, steps.releaseVersionContent);

    InstallCloudDialogs();

    BootScene scene;
    host.CreateScene("loader");
    // A template that cannot be made only leaves the flag false; the rest of the scene is still
    // built.
    scene.dialogs = engine::Templates::TryInstantiate("Prefabs/ModalManager") != nullptr;
    scene.probe = &host.CreateObject("ConnectivityManager").Add<Corvane::Utilities::ConnectivityManager>();
    scene.probe->pingUrl = options.probeUrl;
    scene.probe->fallbackUrl = options.fallbackUrl;
    host.CreateObject("UserDisconnectUI").Add<UserDisconnectUI>();
    auto& boot = host.CreateObject("Boot");
    scene.driver = &boot.Add<ConnectedCoroutine>();
    scene.cloudAuth = &boot.Add<CloudAuth>();
    boot.Add<AppUpdate>();
    // Both labels are children of Boot; the same handles go to the caller and to CloudAuth, so the
    // caller can read what CloudAuth writes.
    scene.status = host.CreateObject("Status", &boot).Add<engine::UiText>().GetHandle<engine::UiText>();
    scene.uid = host.CreateObject("UID", &boot).Add<engine::UiText>().GetHandle<engine::UiText>();
    scene.cloudAuth->text = scene.status;
    scene.cloudAuth->textUID = scene.uid;
    // The first scene loads through it (the default first-scene step).
    scene.loadingScreen = engine::Templates::TryInstantiate("Prefabs/BootLoadingScreen") != nullptr;
    return scene;
}
