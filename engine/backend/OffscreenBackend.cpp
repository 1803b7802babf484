// Pictures without a display: a hidden window of SDL's offscreen driver, stepped by a fixed time
// as fast as the machine draws, never shown.
#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/backend/Backends.h"
#include "engine/backend/GlSurface.h"

namespace engine::backend::detail {
namespace {

class OffscreenBackend final : public GlSurface {
 public:
  ~OffscreenBackend() override {
    if (pending_) glDeleteSync(pending_);
  }
  bool Open(const Settings& settings, std::string& error) {
    // Machines without a display rarely have a sound card: stay quiet unless a driver was asked for.
    return sdl_.Start("offscreen", "dummy", SDL_INIT_VIDEO | SDL_INIT_EVENTS, settings.gamepads, audio::Backend::Mixer,
                      error) &&
           OpenSurface(settings, SDL_WINDOW_HIDDEN, 0, true, error);
  }
  Kind kind() const override { return Kind::Offscreen; }
  bool fixedClock() const override { return true; }
  // A run that never presents would let the driver queue frame after frame, each with its own
  // buffers: wait for the frame before this one, so that at most two are ever in flight.
  void EndFrame(std::chrono::steady_clock::time_point) override {
    if (pending_) {
      glClientWaitSync(pending_, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
      glDeleteSync(pending_);
    }
    pending_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }

 private:
  GLsync pending_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> OpenOffscreen(const Settings& settings, std::string& error) {
  auto b = std::make_unique<OffscreenBackend>();
  if (!b->Open(settings, error)) return nullptr;
  return b;
}

}  // namespace engine::backend::detail
