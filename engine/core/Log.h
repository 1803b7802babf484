// The platform log: a few diagnostic lines, never secrets. Lines go through SDL's log, so they
// reach the terminal on the desktop ("[tovrik warning] text") and the device log on a phone.
#pragma once

#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };
// What a line is about; the device log files it under SDL's category of the same name.
enum class LogCategory { App, Audio, Render, Input, Save };

void LogLine(LogCategory category, LogLevel level, std::string_view text);
inline void LogLine(LogLevel level, std::string_view text) { LogLine(LogCategory::App, level, text); }
// Lines below `level` are dropped (tests and headless runs keep the log quiet).
void SetLogThreshold(LogLevel level);

template <class... A>
void LogInfo(LogCategory c, fmt::format_string<A...> f, A&&... a) {
  LogLine(c, LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(LogCategory c, fmt::format_string<A...> f, A&&... a) {
  LogLine(c, LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(LogCategory c, fmt::format_string<A...> f, A&&... a) {
  LogLine(c, LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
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
