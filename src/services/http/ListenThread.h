#pragma once
#include <chrono>
#include <thread>

#include <httplib.h>

namespace services {

// Runs a bound server's accept loop on its own thread and returns once the loop is running. A stop
// asked for before the loop starts is lost (the loop then runs for good and its thread never joins),
// so nobody may see the server before it runs. Bounded: gives up waiting after five seconds.
inline std::thread ListenInThread(httplib::Server& server) {
    std::thread thread([&server] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return thread;
}

} // namespace services
