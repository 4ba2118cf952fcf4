#include "common/LogSink.h"

#include "common/OwnerOnly.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

#include "common/DeviceClock.h"
#include "common/Global.h"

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

// A reset of the globals leaves no sink of a test or a bench behind.
const OnReset resetLogSink{[] { SetLogSink(nullptr); }};

namespace {

// "2026-03-01T09:30:00.125Z": milliseconds, so lines of one frame still read in order.
std::string Stamp() {
    const DateTime now = DeviceClock::NowUtc();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second(), now.Millisecond());
    return text;
}

} // namespace

LogSinkFunction FileLogSink(const std::filesystem::path& file, std::uintmax_t limit) {
    struct Shared {
        std::mutex mutex;
        std::ofstream out;
        std::uintmax_t size = 0;
    };
    auto shared = std::make_shared<Shared>();
    shared->out.open(file, std::ios::app);
    if (!shared->out) return {};
    MakeOwnerOnly(file); // it holds whole records and the user id
    std::error_code ec;
    shared->size = std::filesystem::file_size(file, ec);
    if (ec) shared->size = 0;
    return [shared, file, limit](LogLevel level, std::string_view text) {
        std::string line = Stamp() + " [" + LogLevelName(level) + "] ";
        line.append(text);
        line += '\n';
        std::lock_guard lock(shared->mutex);
        if (shared->size > 0 && shared->size + line.size() > limit) {
            // The file moves aside whole; a rename that fails leaves it to grow rather than lose lines.
            shared->out.close();
            std::error_code renamed;
            std::filesystem::rename(file, std::filesystem::path(file) += ".1", renamed);
            shared->out.open(file, renamed ? std::ios::app : std::ios::trunc);
            shared->size = renamed ? shared->size : 0;
            if (!shared->out) return;
        }
        shared->out << line;
        shared->out.flush();
        shared->size += line.size();
    };
}

} // namespace common
