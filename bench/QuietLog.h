#pragma once
#include "common/LogSink.h"

#include <string_view>

namespace bench {

// Log lines are built as in play but go nowhere: a bench measures the game, not a sink.
struct QuietLog {
    QuietLog() {
        common::SetLogSink([](common::LogLevel, std::string_view) {});
    }
    ~QuietLog() { common::SetLogSink(nullptr); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

} // namespace bench
