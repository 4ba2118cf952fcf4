#include "common/LogSink.h"

#include <iostream>
#include <mutex>

namespace common {
namespace {
std::mutex sinkMutex;
std::function<void(LogLevel, std::string_view)>& Sink() {
    static std::function<void(LogLevel, std::string_view)> sink;
    return sink;
}
} // namespace

void Log(LogLevel level, std::string_view line) {
    std::lock_guard lock(sinkMutex);
    if (Sink()) Sink()(level, line);
    else if (level >= LogLevel::Warning) std::cerr << line << '\n';
}

void SetLogSink(std::function<void(LogLevel, std::string_view)> sink) {
    std::lock_guard lock(sinkMutex);
    Sink() = std::move(sink);
}

} // namespace common
