#include "common/LogSink.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace common {
namespace {

void WarningsToStderr(LogLevel level, std::string_view text) {
    if (level != LogLevel::Warning && level != LogLevel::Error) return;
    std::cerr << '[' << LogLevelName(level) << "] " << text << '\n';
}

struct SinkState {
    std::mutex mutex;
    LogSinkFunction sink = WarningsToStderr;
};

SinkState& State() {
    static SinkState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "Debug";
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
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
    state.sink = sink ? std::move(sink) : LogSinkFunction(WarningsToStderr);
}

LogSinkFunction FileLogSink(const std::filesystem::path& file) {
    struct Shared {
        std::mutex mutex;
        std::ofstream out;
    };
    auto shared = std::make_shared<Shared>();
    shared->out.open(file, std::ios::app);
    if (!shared->out) return {};
    return [shared](LogLevel level, std::string_view text) {
        std::lock_guard lock(shared->mutex);
        shared->out << '[' << LogLevelName(level) << "] " << text << '\n';
        shared->out.flush();
    };
}

} // namespace common
