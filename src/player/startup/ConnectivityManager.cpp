/*
 * Answers whether the network is reachable by fetching one address and, if that does not succeed,
 * a second one, and hands the outcome to the caller's callback. TestConnection runs as the
 * caller's routine, while its fallback is started on the manager itself. Both go through Fetch,
 * which turns a missing client, a failed task or a timeout into a connection error, so they need
 * to test just Succeeded. webRequest is shared between probes and holds the latest request.
 */
#include "player/startup/ConnectivityManager.h"

#include "common/Service.h"
#include "engine/Host.h"
#include "engine/Log.h"

namespace Corvane::Utilities {

using engine::Log;
using services::HttpResponse;
using services::HttpResultKind;

void ConnectivityManager::OnWake() {
    if (Instance && Instance.Get() != this) {
        GetObject().Destroy();
        return;
    }
    Instance.Take(*this);
    if (!GetObject().Parent()) engine::Host::Current().KeepAcrossScenes(GetObject());
}

void ConnectivityManager::OnDestroyed() {
    // A duplicate destroyed by OnWake also ends here; it must not empty the slot that the first
    // manager holds.
    if (Instance.Get() == this) Instance = {};
}

void ConnectivityManager::PrintDebugMessage(const std::string& msg, MessageType msgType) const {
    if (!printDebugMessages) return;
    const std::string line = "ConnectivityManager:: " + msg;
    switch (msgType) {
    case MessageType::Error:
        Log::Error(line);
        break;
    case MessageType::Warning:
        Log::Warning(line);
        break;
    case MessageType::Verbose:
        Log::Info(line);
        break;
    }
}

bool ConnectivityManager::Reported(bool succeeded) const {
    // In the editing environment the toggle can turn a success into "offline", but a failure is
    // never turned into a success.
    return succeeded && (engine::Host::Current().EditingMode() ? isConnectedDebugToggle : true);
}

engine::Routine ConnectivityManager::Fetch(std::string url, std::shared_ptr<HttpResponse> into) {
    auto client = http ? http : Service<services::HttpClient>::Get();
    if (!client) {
        *into = HttpResponse{HttpResultKind::ConnectionError, 0, {}, "No HTTP client is running"};
        co_return;
    }
    webRequest = client->Get(url);
    // A later probe may replace webRequest during the wait, so this one keeps its own task to
    // judge. After the wait just locals are used, as the manager may be gone by then.
    auto request = webRequest;
    auto& host = engine::Host::Current();
    const double deadline = host.RealTime() + timeoutSeconds;
    // With the default limit, a request started at real time 100.0 is given up at 110.0.
    co_await engine::Until([request, deadline, &host] { return request.IsDone() || host.RealTime() >= deadline; });
    // A task that failed is done but not completed, so completion is tested first and Error() is
    // read only for the failed case.
    if (request.IsCompleted()) *into = request.Result();
    else if (request.IsDone()) *into = HttpResponse{HttpResultKind::ConnectionError, 0, {}, request.Error().message};
    else *into = HttpResponse{HttpResultKind::ConnectionError, 0, {}, "The request timed out"};
}

engine::Routine ConnectivityManager::TestConnection(std::function<void(bool)> isConnected) {
    PrintDebugMessage("TestConnection", MessageType::Warning);
    if (pingUrl.empty()) {
        isConnected(false);
        PrintDebugMessage("Ping URL in Connectivity Manager ( Inspector ) is missing", MessageType::Error);
        co_return;
    }
    // Taken before the wait: the routine belongs to the caller and can outlive the manager.
    auto self = GetHandle<ConnectivityManager>();
    auto response = std::make_shared<HttpResponse>();
    co_await Fetch(pingUrl, response);
    if (!self) { // the manager went while the caller waited
        isConnected(false);
        co_return;
    }
    if (response->Succeeded()) {
        isConnected(Reported(true));
        co_return;
    }
    // The fallback runs on the manager's own object, so it goes on when the caller's object goes.
    StartRoutine(TestConnectionOtherURL([self, isConnected = std::move(isConnected)](bool connected) {
        isConnected(connected);
        if (auto* manager = self.Get()) {
            const auto& request = manager->webRequest;
            const std::string error = request.IsCompleted() ? request.Result().error
                                      : request.IsDone()    ? request.Error().message
                                                            : "The request timed out";
            manager->PrintDebugMessage("Connection Error::" + error, MessageType::Warning);
        }
    }));
}

engine::Routine ConnectivityManager::TestConnectionOtherURL(std::function<void(bool)> Connected) {
    PrintDebugMessage("TestConnectionOtherURL", MessageType::Warning);
    auto response = std::make_shared<HttpResponse>();
    co_await Fetch(fallbackUrl, response);
    if (response->Succeeded()) {
        Connected(Reported(true));
        co_return;
    }
    Connected(false);
    PrintDebugMessage("Connection Error::" + response->error, MessageType::Warning);
}

} // namespace Corvane::Utilities
