/*
 * Takes start-up from a user id to the first scene. StartAuth subscribes to the user-data event
 * and then hands an id to DBProcessor; the event leads to LoadGame, which sets the player data and
 * starts the coroutine for the catalogues and the scene. Errors thrown in the identity step end in
 * a modal, failed loading steps in the preventive-work seam. The subscription is held from
 * StartAuth until the first load, a restart or destruction.
 */
#include "player/startup/CloudAuth.h"

#include <stdexcept>

#include "common/Service.h"
#include "dialogs/ModalManager.h"
#include "engine/Log.h"
#include "engine/localization/Localization.h"
#include "player/cloud/DBProcessor.h"
#include "player/startup/StartupSeams.h"
#include "services/auth/Auth.h"
#include "services/device/Device.h"

using engine::Localization;
using engine::Log;
using Halden::UI::Modal::ModalButton;
using Halden::UI::Modal::ModalManager;

void CloudAuth::OnStart() {
    // The key starts with a Cyrillic letter, as the table has it.
    SetText(text, Localization::TextOrKey("Сonnection"));
}

void CloudAuth::OnDestroyed() { StopListening(); }

void CloudAuth::SetText(const engine::Handle<engine::UiText>& target, const std::string& value) {
    if (auto* t = target.Get()) t->SetText(value);
}

void CloudAuth::StopListening() { userDataLoaded_.Reset(); }

void CloudAuth::StartAuth() {
    auto self = GetHandle<CloudAuth>();
    StopListening();
    // Connected before the id is set, so an event raised while OnCheckSucceded is still running is
    // not missed.
    userDataLoaded_ = DBProcessor::OnUserDataLoaded.Connect([self] {
        if (auto* auth = self.Get()) auth->LoadGame();
    });
    OnCheckSucceded();
}

void CloudAuth::OnCheckSucceded() {
    try {
        auto auth = Service<services::Auth>::Get();
        // A missing sign-in service and a missing user are treated alike: both fall through to the
        // device id.
        const auto user = auth ? auth->CurrentUser() : std::nullopt;
        if (!user) {
            Log::Info("USER NULL");
            auto device = Service<services::Device>::Get();
            if (!device) throw std::runtime_error("No device service: there is no device id to play under");
            const std::string id = device->UniqueId();
            SetText(textUID, "UID: " + id);
            if (!DBProcessor::SetUserID(id)) throw std::runtime_error("The device id is empty");
        } else {
            isAnonymous = user->anonymous;
            Log::Info("USER AUTH CURRENT USER NOT NULL");
            SetText(text, Localization::TextOrKey("Successful"));
            if (!DBProcessor::SetUserID(user->id)) throw std::runtime_error("The signed-in user has an empty id");
            SetText(textUID, "UID: " + user->id);
        }
        (void)DBProcessor::GetPlayer();
    } catch (const std::exception& e) {
        // Each throw above lands here, so the player sees the same dialog with the text of the
        // particular failure.
        Log::Error(e.what());
        ModalManager::Show("UserLoginFailed", {ModalButton("OK")}, true, std::string(e.what()));
    }
}

void CloudAuth::LoadGame() {
    Log::Info("OnUserDataLoaded");
    player = Player::Instance().GetHandle<Player>();
    Player::Instance().SetPlayerData();
    Log::Info("current: " + Localization::CurrentLanguage());
    SetText(text, Localization::TextOrKey("Loading"));
    StopListening();
    StartRoutine(LoadingSteps());
}

engine::Routine CloudAuth::LoadingSteps() {
    std::string failure;
    auto catalogues = StartupSeams::RunUpdateCatalogues();
    co_await engine::Until([catalogues] { return catalogues.IsDone(); });
    // The scene load starts only once the catalogue step has completed. An empty result still
    // counts as success and merely leaves out the log line; a failed step skips the scene and
    // keeps its message for the end.
    if (!catalogues.IsCompleted()) {
        failure = catalogues.Error().message;
    } else {
        if (!catalogues.Result().empty()) Log::Info("Каталог успешно обновлен с сервера!");
        auto scene = StartupSeams::RunLoadFirstScene(sceneToLoad);
        co_await engine::Until([scene] { return scene.IsDone(); });
        if (!scene.IsCompleted()) failure = scene.Error().message;
    }
    if (failure.empty()) co_return;
    Log::Error(failure);
    StartupSeams::ShowPreventiveWorkToMenu();
}
