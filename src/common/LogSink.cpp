#include "common/LogSink.h"

#include <iostream>
#include <mutex>

namespace common {
namespace {

void WriteToStderr(LogLevel level, std::string_view text) {
    std::cerr << '[' << LogLevelName(level) << "] " << text << '\n';
}

struct SinkState {
    std::mutex mutex;
    LogSinkFunction sink = WriteToStderr;
};

SinkState& State() {
    static SinkState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "?";
}

void Log(LogLevel level, std::string_view text) {
    auto& state = State();
    LogSinkFunction sink;
    {
        std::lock_guard lock(state.mutex);
        sink = state.sink;
    }
    // Called outside the lock: a sink may itself log or install another sink without
    // deadlocking. Ordering lines from several threads is the sink's business.
    sink(level, text);
}

void SetLogSink(LogSinkFunction sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = sink ? std::move(sink) : LogSinkFunction(WriteToStderr);
}

} // namespace common
