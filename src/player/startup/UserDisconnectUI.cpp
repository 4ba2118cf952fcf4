#include "player/startup/UserDisconnectUI.h"

#include "common/Service.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "player/cloud/DBProcessor.h"
#include "services/device/Device.h"

using engine::Log;

void UserDisconnectUI::OnStart() {
    auto& host = engine::Host::Current();
    host.SetTargetFrameRate(60);
    if (!GetObject().Parent()) host.KeepAcrossScenes(GetObject());
    auto self = GetHandle<UserDisconnectUI>();
    connectionChange_ = DBProcessor::OnUserConnectionChange.Connect(
        [](bool connected) { Log::Info(std::string("Connection changed to") + (connected ? "True" : "False")); });
    reconnectFailed_ = DBProcessor::OnReconnectFailed.Connect([self](int) {
        if (auto* ui = self.Get()) ui->StartRoutine(ui->TryGoOnline());
    });
    reconnectSucceded_ = DBProcessor::OnReconnectSucceded.Connect([] {});
}

void UserDisconnectUI::OnDestroyed() {
    // It lives for the whole run; only an explicit destroy (or a test) ends it, and then the
    // handlers must not outlive it.
    connectionChange_.Reset();
    reconnectFailed_.Reset();
    reconnectSucceded_.Reset();
}

void UserDisconnectUI::OnPause(bool paused) {
    isAppPaused = paused;
    Log::Info(paused ? "Paused" : "Unpaused");
}

engine::Routine UserDisconnectUI::TryGoOnline() {
    // Tested before the first attempt: a routine started while the flag reads online does nothing.
    while (!DBProcessor::ConnectionState() && DBProcessor::GetReconnectCount() <= DBProcessor::RECONNECT_COUNT_MAX) {
        Log::Info(std::to_string(DBProcessor::GetReconnectCount()));
        DBProcessor::GoOnline();
        co_await engine::Seconds(DBProcessor::RECONNECT_WAIT_TIME);
    }
    if (DBProcessor::GetReconnectCount() >= DBProcessor::RECONNECT_COUNT_MAX)
        Log::Info("TryGoOnline finished , connection was'nt established");
}

void UserDisconnectUI::Exit() {
    if (auto device = Service<services::Device>::Get()) device->Quit();
}
