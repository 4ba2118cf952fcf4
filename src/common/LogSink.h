#pragma once

#include <functional>
#include <string_view>

// The one door through which the game writes log lines. The engine installs its own log as the
// sink at start-up; until then (and in tools) lines go to stderr.
namespace common {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSinkFunction = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view text);

// Installs the sink that receives every later line; an empty function restores the stderr sink.
// Callable from any thread: worker-thread continuations log too. A sink must be safe to call
// from several threads at once.
void SetLogSink(LogSinkFunction sink);

inline void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log(LogLevel::Error, text); }

const char* LogLevelName(LogLevel level);

} // namespace common
