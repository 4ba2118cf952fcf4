#pragma once

#include "common/Global.h"
#include "common/LogSink.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Collects every log line while it lives; restores the default sink when it goes. A reset of the
// globals puts the default sink back, and a capture that outlives one takes its place again.
class LogCapture {
public:
    struct Line {
        common::LogLevel level;
        std::string text;
    };

    LogCapture() { Install(); }
    ~LogCapture() { common::SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete; // the sink holds `this`
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy taken under the lock, so the caller can walk it while logging goes on.
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    // Lines with exactly this text.
    int Count(std::string_view text) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(
            std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.text == text; }));
    }
    // Takes no lock here: Count does, and a std::mutex must not be locked twice by one thread.
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    bool Contains(common::LogLevel level, std::string_view text) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& line) { return line.level == level && line.text == text; });
    }
    // Any line that contains the fragment.
    bool Mentions(std::string_view fragment) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    void Install() {
        common::SetLogSink([this](common::LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(text)});
        });
    }

    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    common::OnReset reinstall_{[this] { Install(); }}; // registered after the sink's own reset
};
