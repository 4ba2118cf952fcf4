#pragma once
#include <functional>
#include <string_view>

namespace common {

enum class LogLevel { Debug, Info, Warning, Error };

void Log(LogLevel level, std::string_view line);
void SetLogSink(std::function<void(LogLevel, std::string_view)> sink);

} // namespace common
