#include "engine/core/Log.h"

#include <SDL_log.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {
std::atomic<int> g_threshold{static_cast<int>(LogLevel::Info)};

int SdlCategory(LogCategory c) {
  switch (c) {
    case LogCategory::App:
      return SDL_LOG_CATEGORY_APPLICATION;
    case LogCategory::Audio:
      return SDL_LOG_CATEGORY_AUDIO;
    case LogCategory::Render:
      return SDL_LOG_CATEGORY_RENDER;
    case LogCategory::Input:
      return SDL_LOG_CATEGORY_INPUT;
    case LogCategory::Save:
      return SDL_LOG_CATEGORY_CUSTOM;
  }
  return SDL_LOG_CATEGORY_APPLICATION;
}

SDL_LogPriority SdlPriority(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return SDL_LOG_PRIORITY_INFO;
    case LogLevel::Warning:
      return SDL_LOG_PRIORITY_WARN;
    case LogLevel::Error:
      return SDL_LOG_PRIORITY_ERROR;
  }
  return SDL_LOG_PRIORITY_INFO;
}

#ifndef __ANDROID__
// The terminal keeps the game's own format, for SDL's lines too.
void TerminalOutput(void*, int, SDL_LogPriority priority, const char* message) {
  const char* name = priority >= SDL_LOG_PRIORITY_ERROR  ? "error"
                     : priority >= SDL_LOG_PRIORITY_WARN ? "warning"
                                                         : "info";
  std::fprintf(stderr, "[tovrik %s] %s\n", name, message);
}
#endif

// On a phone SDL's own output writes the device log.
void InstallOutput() {
#ifndef __ANDROID__
  SDL_LogSetOutputFunction(TerminalOutput, nullptr);
#endif
}

}  // namespace

void SetLogThreshold(LogLevel level) { g_threshold = static_cast<int>(level); }

void LogLine(LogCategory category, LogLevel level, std::string_view text) {
  if (static_cast<int>(level) < g_threshold) return;
  static std::once_flag installed;
  std::call_once(installed, InstallOutput);
  // The threshold is the game's: SDL_Quit resets SDL's own priorities, and tests start and stop SDL
  // many times in one process. So the line goes to SDL's output as SDL_LogMessage would send it.
  SDL_LogOutputFunction output = nullptr;
  void* userdata = nullptr;
  SDL_LogGetOutputFunction(&output, &userdata);
  if (output) output(userdata, SdlCategory(category), SdlPriority(level), std::string(text).c_str());
}

}  // namespace engine
