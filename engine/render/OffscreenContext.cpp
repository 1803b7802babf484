/*
 * Opens a hidden SDL window with a GL context and closes both again. Create starts SDL video only
 * if it is not yet running and records that in the Impl, so the destructor stops video only when
 * it was started here. Failures return early and leave the cleanup to that same destructor.
 */
#include "engine/render/OffscreenContext.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/render/GlWindow.h"

namespace engine::render {

struct OffscreenContext::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool ownsVideo = false;
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error, int samples) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<OffscreenContext> {
    if (error) *error = why + ": " + SDL_GetError();
    return nullptr;
  };
  std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
  ctx->impl_ = std::make_unique<Impl>();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // Without a display this is the driver that works; a caller may still pick another one.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video driver");
    ctx->impl_->ownsVideo = true;
  }
  std::string why;
  const GlWindow gl = OpenGlWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN, &why, samples);
  if (!gl.window) {
    if (error) *error = why;
    return nullptr;
  }
  ctx->impl_->window = gl.window;
  ctx->impl_->context = gl.context;
  ctx->samples_ = gl.samples;
  // The drawable can differ from the size asked for, so width() and height() report what the
  // window really has.
  SDL_GL_GetDrawableSize(ctx->impl_->window, &ctx->width_, &ctx->height_);
  return ctx;
}

OffscreenContext::~OffscreenContext() {
  if (!impl_) return;
  // The context goes before its window, and video goes last, since both depend on it.
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenContext::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

}  // namespace engine::render
