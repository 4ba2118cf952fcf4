#pragma once
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace services {

// A tiny HTTP endpoint on 127.0.0.1 (a port the system picks) that answers every GET with 200. The
// reachability probe asks whether the cloud can be reached; when the cloud is the embedded one on
// this machine, this endpoint is what answers for it, so start-up works without internet.
class LoopbackProbe {
public:
    LoopbackProbe();
    LoopbackProbe(const LoopbackProbe&) = delete; // owns a listening socket and its thread
    LoopbackProbe& operator=(const LoopbackProbe&) = delete;
    ~LoopbackProbe();

    bool Running() const { return port_ > 0; }
    std::string Url() const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace services
