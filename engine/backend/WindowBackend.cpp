// The desktop's window: resizable, shown at the display's refresh, stepped by real time.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/backend/Backends.h"
#include "engine/backend/GlSurface.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/Screen.h"

namespace engine::backend::detail {
namespace {

constexpr const char* kNoDisplay =
    "there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); run with "
    "--headless (no window, no pictures) or --offscreen (pictures without a window)";

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Without a display SDL would fall back to a driver that shows nothing, and the game would play
// unseen: a window that cannot be seen is an error. A driver named in SDL_VIDEODRIVER is taken.
bool DisplayMissing(bool afterStart) {
  if (Set("SDL_VIDEODRIVER")) return false;
  if (afterStart) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  }
#if defined(__linux__) && !defined(__ANDROID__)
  return !Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
#else
  return false;
#endif
}

// The desktop's icon on the window's frame and in the task bar.
void SetIcon(SDL_Window* window) {
  std::string error;
  SDL_RWops* file = platform::OpenAsset(TOVRIK_ICON_ASSET, &error);
  SDL_Surface* icon = file ? IMG_Load_RW(file, 1) : nullptr;
  if (!icon) {
    LogWarning(LogCategory::Render, "the window has no icon: {}", file ? IMG_GetError() : error);
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

class WindowBackend final : public GlSurface {
 public:
  bool Open(const Settings& settings, std::string& error) {
    if (DisplayMissing(false)) {
      error = kNoDisplay;
      return false;
    }
    if (!sdl_.Start(nullptr, nullptr, SDL_INIT_VIDEO | SDL_INIT_EVENTS, settings.gamepads, audio::Backend::Mixer,
                    error))
      return false;
    if (DisplayMissing(true)) {
      error = kNoDisplay;
      return false;
    }
    if (!OpenSurface(settings, SDL_WINDOW_RESIZABLE, 1, false, error)) return false;
    SetIcon(window());
    return true;
  }
  Kind kind() const override { return Kind::Window; }
  bool fixedClock() const override { return false; }
  void EndFrame(std::chrono::steady_clock::time_point frameStart) override {
    SDL_GL_SwapWindow(window());
    // Keep to the game's target frame rate when vsync does not.
    const double frame = 1.0 / std::max(1, platform::Screen::Get().targetFrameRate);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
  }
};

}  // namespace

std::string WindowCannotRun() { return DisplayMissing(false) ? kNoDisplay : ""; }

std::unique_ptr<Backend> OpenWindow(const Settings& settings, std::string& error) {
  auto b = std::make_unique<WindowBackend>();
  if (!b->Open(settings, error)) return nullptr;
  return b;
}

}  // namespace engine::backend::detail
