#pragma once
#include "engine/SingleInstance.h"
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "services/Settings.h"
#include "services/http/HttpClient.h"

namespace Corvane::Utilities {

// The reachability probe: answers whether the network is reachable now by fetching one address and,
// when that fails, a fallback. A first-wins single instance that survives scene changes.
class ConnectivityManager : public engine::Component {
public:
    enum class MessageType { Verbose = 0, Warning = 1, Error = 2 };

    bool printDebugMessages = false;
    std::string pingUrl = services::Settings{}.probeUrl;
    // The second address. A setting of the app (the settings file), like the first.
    std::string fallbackUrl = services::Settings{}.probeFallbackUrl;
    bool isConnectedDebugToggle = true; // what a successful probe reports inside the editing environment
    // The longest one request may take, in real seconds: the probe runs while the game's time is
    // stopped, and a hung address must not hold start-up.
    double timeoutSeconds = 10.0;
    // The client to probe with; null: the one in the service slot.
    std::shared_ptr<services::HttpClient> http;

    engine::Task<services::HttpResponse> webRequest; // the request in flight (the last one started)

    static inline engine::SingleInstance<ConnectivityManager> Instance;

    // A routine for the caller to run on its own object; `isConnected` is called exactly once.
    engine::Routine TestConnection(std::function<void(bool)> isConnected);
    engine::Routine TestConnectionOtherURL(std::function<void(bool)> Connected);
    void PrintDebugMessage(const std::string& msg, MessageType msgType) const;

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    // Starts a GET and waits for it, at most timeoutSeconds of real time. The answer of a request
    // that times out here is a connection error.
    engine::Routine Fetch(std::string url, std::shared_ptr<services::HttpResponse> into);
    bool Reported(bool succeeded) const;
};

} // namespace Corvane::Utilities
