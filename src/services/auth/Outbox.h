#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "common/JsonValue.h"

namespace services {

// Where the embedded services "send" mails and text messages: one JSON object per line in a file
// of the data folder readable by its owner only ({"time", "channel", "to", "subject", "text"}).
// Codes travel here and nowhere else; in particular never to the log.
class Outbox {
public:
    static constexpr const char* FileName = "outbox.jsonl";

    explicit Outbox(std::filesystem::path folder) : file_(std::move(folder) / FileName) {}

    // Throws std::runtime_error when the file cannot be written.
    void Send(std::int64_t timeMs, const std::string& channel, const std::string& to, const std::string& subject,
              const std::string& text);
    // Every message sent so far, oldest first (for tests and tools).
    std::vector<common::Json> Messages() const;

private:
    std::filesystem::path file_;
    mutable std::mutex mutex_;
};

} // namespace services
