// Inside the backends: an SDL window with an OpenGL ES 3 context and the renderer drawing into it,
// the part the window and the offscreen backends share.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/backend/Backend.h"
#include "engine/backend/SdlSession.h"
#include "engine/render/Quality.h"

struct SDL_Window;

namespace engine::backend::detail {

class GlSurface : public Backend {
 public:
  ~GlSurface() override;
  bool draws() const override { return true; }
  Pumped PumpEvents(bool live) override;
  void SetBackgroundHandler(std::function<void()> handler) override { sdl_.SetBackgroundHandler(std::move(handler)); }
  void Render(World& world) override;
  render::RenderStats stats() const override { return renderer_->stats(); }
  std::string Screenshot(const std::filesystem::path& path) override;
  devtools::Frame Grab() override;

 protected:
  // `flags` are SDL window flags; `swapInterval` 1 waits for the display's refresh. An offscreen
  // surface draws at the picture quality the player chose, never stepping down on its own.
  bool OpenSurface(const Settings& settings, uint32_t flags, int swapInterval, bool offscreen, std::string& error);
  SDL_Window* window() const { return window_; }
  SdlSession sdl_;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<render::Renderer> renderer_;
  int lastW_ = 0, lastH_ = 0;
  bool offscreen_ = false;
  render::QualityGovernor quality_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace engine::backend::detail
