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

bool GlSurface::OpenSurface(const Settings& settings, uint32_t flags, int swapInterval, std::string& error) {
  const render::GlWindow gl =
      render::OpenGlWindow("Tovrik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                           flags | SDL_WINDOW_ALLOW_HIGHDPI, &error);
  if (!gl.window) return false;
  window_ = gl.window;
  context_ = gl.context;
  SDL_GL_SetSwapInterval(swapInterval);  // may fail on Xvfb; harmless
  renderer_ = render::Renderer::Create();
  return true;
}

Pumped GlSurface::PumpEvents(bool live) { return PumpSdlEvents(window_, live); }

void GlSurface::Render(World& world) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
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
