#include "engine/render/OffscreenContext.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::render {

struct OffscreenContext::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool ownsVideo = false;
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error) {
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
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  ctx->impl_->window = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!ctx->impl_->window) return fail("cannot open a hidden window");
  ctx->impl_->context = SDL_GL_CreateContext(ctx->impl_->window);
  if (!ctx->impl_->context) return fail("cannot create an OpenGL ES 3 context");
  SDL_GL_GetDrawableSize(ctx->impl_->window, &ctx->width_, &ctx->height_);
  return ctx;
}

OffscreenContext::~OffscreenContext() {
  if (!impl_) return;
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenContext::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

}  // namespace engine::render
