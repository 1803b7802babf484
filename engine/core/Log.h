// The platform log: a few diagnostic lines, never secrets.
#pragma once

#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void LogLine(LogLevel level, std::string_view text);
// Lines below `level` are dropped (tests and headless runs keep the log quiet).
void SetLogThreshold(LogLevel level);

template <class... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) {
  LogLine(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
  LogLine(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
  LogLine(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace engine
