#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

// The one door through which log lines leave the game (the game writes them through engine::Log).
// The game executable sends them to a file in its data folder; until then, and wherever no sink is
// installed, warnings and errors go to stderr and the rest is dropped, because stderr is what a
// player reads.
namespace common {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSinkFunction = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view text);

// Installs the sink that receives every later line; an empty function restores the default.
// Callable from any thread: worker-thread continuations log too. A sink must be safe to call
// from several threads at once.
void SetLogSink(LogSinkFunction sink);

const char* LogLevelName(LogLevel level);

// What a log file may grow to before it is rotated.
inline constexpr std::uintmax_t DefaultLogLimit = 1024 * 1024;

// A sink that appends every line, "2026-03-01T09:30:00.125Z [Level] text" (the device clock's UTC
// time), to `file`, flushed at once so a run that dies keeps what it logged. A line that would take
// the file past `limit` bytes first moves the file to "<file>.1" (replacing the one kept before) and
// starts it anew, so the log keeps the newest lines and one previous file. Empty when the file cannot
// be opened for writing.
LogSinkFunction FileLogSink(const std::filesystem::path& file, std::uintmax_t limit = DefaultLogLimit);

} // namespace common
