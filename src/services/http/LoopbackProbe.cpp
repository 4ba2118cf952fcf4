/*
 * Binds a loopback server to a free port, serves "ok" from its own thread and stops it on
 * destruction.
 */
#include "services/http/LoopbackProbe.h"

#include <httplib.h>

#include "services/http/ListenThread.h"

namespace services {

LoopbackProbe::LoopbackProbe() : server_(std::make_unique<httplib::Server>()) {
    server_->set_read_timeout(2, 0);
    server_->set_write_timeout(2, 0);
    server_->Get(R"(/.*)",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    // A failed bind gives a negative port; no thread starts and Running() is false.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ > 0) thread_ = ListenInThread(*server_);
}

LoopbackProbe::~LoopbackProbe() {
    // Stopping comes first: the accept loop must end before join can return.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackProbe::Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

} // namespace services
