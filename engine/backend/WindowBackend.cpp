// The desktop's window: resizable, shown at the display's refresh, stepped by real time.
#include <SDL.h>

#include <algorithm>

#include "engine/backend/Backends.h"
#include "engine/backend/GlSurface.h"
#include "engine/platform/Screen.h"

namespace engine::backend::detail {
namespace {

class WindowBackend final : public GlSurface {
 public:
  bool Open(const Settings& settings, std::string& error) {
    return sdl_.Start(nullptr, nullptr, SDL_INIT_VIDEO | SDL_INIT_EVENTS, settings.gamepads, audio::Backend::Mixer,
                      error) &&
           OpenSurface(settings, SDL_WINDOW_RESIZABLE, 1, error);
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

std::unique_ptr<Backend> OpenWindow(const Settings& settings, std::string& error) {
  auto b = std::make_unique<WindowBackend>();
  if (!b->Open(settings, error)) return nullptr;
  return b;
}

}  // namespace engine::backend::detail
