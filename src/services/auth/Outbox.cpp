/*
 * Appends each message as one JSON line to a file and reads them back, one mutex keeping this
 * object's reads and writes apart.
 */
#include "services/auth/Outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace services {

void Outbox::Send(std::int64_t timeMs, const std::string& channel, const std::string& to, const std::string& subject,
                  const std::string& text) {
    const std::string line =
        common::Json{{"time", timeMs}, {"channel", channel}, {"to", to}, {"subject", subject}, {"text", text}}.dump() +
        "\n";
    std::lock_guard lock(mutex_);
    // O_APPEND puts each write at the file's current end; mode 0600 counts only when this call
    // creates the file.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("Cannot open the outbox");
    const auto written = ::write(fd, line.data(), line.size());
    ::close(fd);
    // A short write throws as well, not just a failed one.
    if (written != static_cast<ssize_t>(line.size())) throw std::runtime_error("Cannot write to the outbox");
}

std::vector<common::Json> Outbox::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<common::Json> messages;
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a malformed line comes back discarded and is skipped.
        auto message = common::Json::parse(line, nullptr, false);
        if (!message.is_discarded()) messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace services
