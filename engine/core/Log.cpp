/*
 * Writes log lines to stderr, filtered by a process-wide threshold that threads may change while
 * others log.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<int> g_threshold{static_cast<int>(LogLevel::Info)};
}

void SetLogThreshold(LogLevel level) { g_threshold = static_cast<int>(level); }

void LogLine(LogLevel level, std::string_view text) {
  if (static_cast<int>(level) < g_threshold) return;
  // Indexed by LogLevel, so the order must match the enum.
  static const char* kNames[] = {"info", "warning", "error"};
  std::fprintf(stderr, "[tovrik %s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(text.size()),
               text.data());
}

}  // namespace engine
