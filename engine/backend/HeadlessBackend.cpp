// Headless runs and tests: no window, no GL, the null renderer and the null audio device; frames
// step by a fixed time as fast as the machine goes. SDL still runs its events (a quit, a script's
// virtual controller).
#include <SDL.h>

#include <memory>

#include "engine/backend/Backends.h"
#include "engine/backend/SdlEvents.h"
#include "engine/backend/SdlSession.h"
#include "engine/render/Renderer.h"

namespace engine::backend::detail {
namespace {

class HeadlessBackend final : public Backend {
 public:
  bool Open(std::string& error) {
    return sdl_.Start("dummy", "dummy", SDL_INIT_EVENTS, false, audio::Backend::Null, error);
  }
  Kind kind() const override { return Kind::Headless; }
  bool draws() const override { return false; }
  bool fixedClock() const override { return true; }
  Pumped PumpEvents(bool live) override { return PumpSdlEvents(nullptr, live); }
  void SetBackgroundHandler(std::function<void()> handler) override { sdl_.SetBackgroundHandler(std::move(handler)); }
  // The null renderer stands where the window's GL renderer would, as the null audio device does.
  void Render(World& world) override { renderer_->Render(world, 0, 0); }
  render::RenderStats stats() const override { return renderer_->stats(); }
  void EndFrame(std::chrono::steady_clock::time_point) override {}
  std::string Screenshot(const std::filesystem::path&) override { return "nothing is drawn in a headless run"; }
  devtools::Frame Grab() override { return {}; }

 private:
  SdlSession sdl_;
  std::unique_ptr<render::Renderer> renderer_ = render::Renderer::CreateNull();
};

}  // namespace

std::unique_ptr<Backend> OpenHeadless(const Settings&, std::string& error) {
  auto b = std::make_unique<HeadlessBackend>();
  if (!b->Open(error)) return nullptr;
  return b;
}

}  // namespace engine::backend::detail
