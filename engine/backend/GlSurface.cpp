#include "engine/backend/GlSurface.h"

#include <SDL.h>

#include "engine/backend/SdlEvents.h"
#include "engine/render/GlWindow.h"

namespace engine::backend::detail {

GlSurface::~GlSurface() {
  // The renderer's GL objects go while their context is still current.
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

bool GlSurface::OpenSurface(const Settings& settings, uint32_t flags, int swapInterval, bool offscreen,
                            std::string& error) {
  // A window of one sample unless the picture is pinned at High (the player's choice, or an
  // offscreen run at Auto): the renderer multisamples its own frame where Auto may step down.
  const auto choice = render::StoredQualityChoice();
  const bool high = choice == render::QualityChoice::High || (offscreen && choice == render::QualityChoice::Auto);
  const render::GlWindow gl =
      render::OpenGlWindow("Tovrik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                           flags | SDL_WINDOW_ALLOW_HIGHDPI, &error, high ? 4 : 0);
  if (!gl.window) return false;
  window_ = gl.window;
  context_ = gl.context;
  SDL_GL_SetSwapInterval(swapInterval);  // may fail on Xvfb; harmless
  renderer_ = render::Renderer::Create();
  offscreen_ = offscreen;
  return true;
}

Pumped GlSurface::PumpEvents(bool live) { return PumpSdlEvents(window_, live); }

void GlSurface::Render(World& world) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // The player's quality; Auto follows the real frame times, so an offscreen run draws at High.
  const auto now = std::chrono::steady_clock::now();
  const double seconds = lastFrame_ ? std::chrono::duration<double>(now - *lastFrame_).count() : 0.0;
  lastFrame_ = now;
  renderer_->SetQuality(quality_.Frame(render::StoredQualityChoice(), seconds, !offscreen_));
  renderer_->Render(world, w, h);
  lastW_ = w;
  lastH_ = h;
}

std::string GlSurface::Screenshot(const std::filesystem::path& path) {
  if (lastW_ == 0) return "nothing has been drawn yet";
  auto px = renderer_->ReadPixels(lastW_, lastH_);
  if (!render::SavePng(path, lastW_, lastH_, px)) return "cannot write '" + path.string() + "': " + SDL_GetError();
  return {};
}

devtools::Frame GlSurface::Grab() {
  if (lastW_ == 0) return {};
  return {lastW_, lastH_, renderer_->ReadPixels(lastW_, lastH_)};
}

}  // namespace engine::backend::detail
