#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "common/Service.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Templates.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/frontend/ViewReader.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "player/AppUpdate.h"
#include "player/CloudAuth.h"
#include "player/ConnectedCoroutine.h"
#include "player/ConnectivityManager.h"
#include "player/DBProcessor.h"
#include "player/Player.h"
#include "player/StartupSeams.h"
#include "player/UserDisconnectUI.h"
#include "services/Settings.h"
#include "services/auth/EmbeddedAuth.h"
#include "services/database/EmbeddedDatabase.h"
#include "services/device/LocalDevice.h"
#include "services/http/LoopbackProbe.h"
#include "services/http/NetHttpClient.h"
#include "shell/GameContent.h"
#include "shell/LanguageRecord.h"
#include "shell/modal/GenericModal.h"
#include "shell/modal/ModalManager.h"

namespace {

constexpr const char* Usage =
    "usage: stories-game [--data-dir DIR] [--content DIR]\n"
    "Boots the game with the embedded services: checks reachability, picks the player's identity (the\n"
    "signed-in user, else this device's id) and loads or creates the player record, then reports what\n"
    "happened and exits once the first scene (the story menu) is in, printing what it shows, or once\n"
    "its loading screen stops at a dialog (the game is not played interactively yet).\n"
    "  --data-dir DIR  where the record store, the device id and settings.json live\n"
    "                  (default: $XDG_DATA_HOME/stories, else ~/.local/share/stories)\n"
    "  --content DIR   the content folder (default: $STORIES_CONTENT, else ./content, else the\n"
    "                  checkout's content folder beside the build)\n";

struct Options {
    std::filesystem::path dataFolder = services::DefaultDataFolder();
    std::optional<std::filesystem::path> content;
};

std::optional<Options> ParseArguments(int argc, char** argv, int& exitCode) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::cout << Usage;
            exitCode = 0;
            return std::nullopt;
        }
        if ((arg == "--data-dir" || arg == "--content") && i + 1 < argc) {
            (arg == "--data-dir" ? options.dataFolder : options.content.emplace()) = argv[++i];
            continue;
        }
        std::cerr << "stories-game: unknown or incomplete argument " << arg << "\n" << Usage;
        exitCode = 2;
        return std::nullopt;
    }
    return options;
}

std::filesystem::path ContentFolder(const Options& options, const char* argv0) {
    if (options.content) return *options.content;
    auto root = engine::ContentDelivery::DefaultRoot();
    if (std::filesystem::exists(root)) return root;
    // build/<kind>/stories-game sits two folders below the checkout.
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    if (!ec) {
        auto beside = exe.parent_path().parent_path().parent_path() / "content";
        if (std::filesystem::exists(beside)) return beside;
    }
    return root;
}

// Prints each dialog once, when it opens: body, error line and buttons.
class DialogPrinter {
public:
    // True when a dialog is open.
    bool Poll() {
        auto* modal = Halden::UI::Modal::ModalManager::Modal.Get();
        if (modal && modal != last_) {
            last_ = modal;
            std::cout << "Dialog: ";
            if (auto* generic = dynamic_cast<Halden::UI::Modal::GenericModal*>(modal)) {
                std::cout << (generic->m_Body ? generic->m_Body->Text() : "");
                if (generic->m_Error && generic->m_Error->GetObject().IsActive() && !generic->m_Error->Text().empty())
                    std::cout << " (" << generic->m_Error->Text() << ")";
            }
            std::cout << "\n  buttons:";
            for (const auto& button : modal->m_Buttons)
                if (button && button->GetObject().IsActive())
                    if (auto* label = button->GetObject().FindChild("Label"))
                        std::cout << " [" << label->Get<engine::UiText>()->Text() << "]";
            std::cout << "\n";
        }
        return modal != nullptr;
    }

private:
    const void* last_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = ParseArguments(argc, argv, exitCode);
    if (!options) return exitCode;

    std::error_code ec;
    std::filesystem::create_directories(options->dataFolder, ec);
    auto loaded = services::Settings::Load(options->dataFolder);
    for (const auto& problem : loaded.problems) std::cerr << "settings: " << problem << "\n";
    const services::Settings& settings = loaded.settings;

    engine::Host host;
    auto workers = std::make_shared<engine::ThreadPoolExecutor>(2);
    host.SetWorkers(workers);

    // Content: scenes, templates and the dialog table come through the content delivery.
    const auto content = ContentFolder(*options, argv[0]);
    engine::ContentDelivery::Reset(content);
    engine::ContentDelivery::Shared().Attach(host);
    RegisterGameContent();
    if (!engine::Localization::LoadFolder(content / "localization"))
        std::cerr << "stories-game: no localization under " << content << "; texts show their keys\n";
    BindLanguageToPlayerRecord();

    // The embedded services, all in the data folder.
    std::shared_ptr<services::Store> store;
    try {
        store = std::make_shared<services::Store>(options->dataFolder);
    } catch (const std::exception& e) {
        std::cerr << "stories-game: cannot open the data folder " << options->dataFolder << ": " << e.what() << "\n";
        return 1;
    }
    auto database = std::make_shared<services::EmbeddedDatabase>(store);
    Service<services::Database>::Set(database);
    Service<services::Auth>::Set(std::make_shared<services::EmbeddedAuth>(store));
    auto device = std::make_shared<services::LocalDevice>(options->dataFolder);
    Service<services::Device>::Set(device);
    Service<services::HttpClient>::Set(std::make_shared<services::NetHttpClient>(workers.get()));

    // The probe asks whether the cloud can be reached. The shipped probe addresses are placeholders
    // for a hosted cloud; while they are left as they are, the cloud is the embedded one on this
    // machine, so a loopback endpoint of the app answers for it and start-up needs no internet. A
    // settings file that names probe addresses is used as it stands.
    std::unique_ptr<services::LoopbackProbe> localProbe;
    std::string probeUrl = settings.probeUrl, fallbackUrl = settings.probeFallbackUrl;
    if (probeUrl == services::Settings{}.probeUrl && fallbackUrl == services::Settings{}.probeFallbackUrl) {
        localProbe = std::make_unique<services::LoopbackProbe>();
        if (localProbe->Running()) probeUrl = fallbackUrl = localProbe->Url();
    }

    // The boot scene.
    host.CreateScene("loader");
    if (!engine::Templates::TryInstantiate("Prefabs/ModalManager"))
        std::cerr << "stories-game: the dialog service could not be made; dialogs are only logged\n";
    auto& probeObject = host.CreateObject("ConnectivityManager");
    auto& probe = probeObject.Add<Corvane::Utilities::ConnectivityManager>();
    probe.pingUrl = probeUrl;
    probe.fallbackUrl = fallbackUrl;
    host.CreateObject("UserDisconnectUI").Add<UserDisconnectUI>();
    auto& boot = host.CreateObject("Boot");
    boot.Add<ConnectedCoroutine>();
    auto& cloudAuth = boot.Add<CloudAuth>();
    boot.Add<AppUpdate>();
    cloudAuth.text = host.CreateObject("Status", &boot).Add<engine::UiText>().GetHandle<engine::UiText>();
    cloudAuth.textUID = host.CreateObject("UID", &boot).Add<engine::UiText>().GetHandle<engine::UiText>();
    // The boot scene goes when the first scene comes in, so what it shows is read while it is there.
    const auto uidText = cloudAuth.textUID;
    std::string uidShown;

    // The first scene loads through the boot scene's loading screen; start-up ends once that scene is
    // in or the loading screen has shown its error dialog.
    if (!engine::Templates::TryInstantiate("Prefabs/BootLoadingScreen"))
        std::cerr << "stories-game: the boot loading screen could not be made; the first scene loads without it\n";
    std::optional<std::string> firstScene;
    StartupSeams::LoadFirstScene = [&](const std::string& scene) {
        firstScene = scene;
        StartupSeams::LoadFirstScene = nullptr; // the default: the boot scene's loading screen
        return StartupSeams::RunLoadFirstScene(scene);
    };

    std::cout << "Stories: data folder " << options->dataFolder.string() << "\n"
              << "Reachability probe: " << probeUrl << (localProbe ? " (the app's own, for the embedded cloud)" : "")
              << "\n";

    DialogPrinter dialogs;
    bool stoppedAtDialog = false;
    const auto started = std::chrono::steady_clock::now();
    auto last = started;
    const auto limit = std::chrono::seconds(60);
    const auto sceneIsIn = [&] { return firstScene && host.ActiveSceneName() == *firstScene; };
    while (!sceneIsIn() && std::chrono::steady_clock::now() - started < limit) {
        const auto now = std::chrono::steady_clock::now();
        host.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        if (auto* uid = uidText.Get()) uidShown = uid->Text();
        if (dialogs.Poll()) {
            // Nobody is there to press a button: start-up stops at the dialog.
            stoppedAtDialog = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Let the creation chain (offset and date writes) finish before the store closes.
    const auto creation = DBProcessor::CreationDone();
    while (!creation.IsDone() && std::chrono::steady_clock::now() - started < limit) {
        host.Step(0.005);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    host.Step(0.005);
    const bool arrived = sceneIsIn();
    if (arrived) host.Step(0.005); // the scene's first frame: its components start

    if (!uidShown.empty()) std::cout << uidShown << "\n";
    if (firstScene) {
        const auto& record = Player::PlayerData();
        const bool created = DBProcessor::LastLoad() == DBProcessor::LoadOutcome::Created;
        std::cout << "User id: " << DBProcessor::GetUserID() << "\n"
                  << "Record: " << (created ? "created (none was stored for this id)" : "loaded from the store") << "\n"
                  << "Coins: " << record.coins << "\n"
                  << "Energy: " << record.energy << "\n"
                  << (arrived ? "Start-up done; the scene " + *firstScene + " is loaded.\n"
                              : "Start-up done; the scene " + *firstScene +
                                    " could not be loaded through the loading screen.\n");
        if (arrived) std::cout << engine::TextRenderer::FrameText(engine::ViewReader::Read(host));
        exitCode = 0;
    } else {
        std::cout << (stoppedAtDialog ? "Start-up stopped at the dialog above.\n"
                                      : "Start-up did not finish within a minute.\n");
        exitCode = 1;
    }

    // Services go before the host's workers stop; the probe endpoint last.
    common::ServiceRegistry::ResetAll();
    database.reset();
    store.reset();
    return exitCode;
}
