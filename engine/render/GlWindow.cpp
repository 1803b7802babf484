/*
 * Opens a window and its OpenGL ES context as a pair, in up to two tries: with the samples asked
 * for, then with none. A try that gets a window but no context destroys the window before going
 * on.
 */
#include "engine/render/GlWindow.h"

#include <SDL.h>

namespace engine::render {

GlWindow OpenGlWindow(const char* title, int x, int y, int width, int height, uint32_t flags, std::string* error,
                      int samples) {
  std::string why;
  // First with multisampling, then without where the driver has no such configuration.
  for (const int tried : {samples, 0}) {
    // SDL reads these attributes when it creates the window and context, so they are set before
    // both on each try.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tried > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tried);
    GlWindow out;
    out.window = SDL_CreateWindow(title, x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (!out.window) {
      why = std::string("cannot open a window: ") + SDL_GetError();
      continue;
    }
    out.context = SDL_GL_CreateContext(out.window);
    if (!out.context) {
      why = std::string("cannot create an OpenGL ES 3 context: ") + SDL_GetError();
      SDL_DestroyWindow(out.window);
      continue;
    }
    int got = 0;
    // The driver may grant another count than asked; if the query fails, samples stays 0.
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got) == 0) out.samples = got;
    return out;
  }
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  // Holds the reason of the last try, which replaced the first one's.
  if (error) *error = why;
  return {};
}

}  // namespace engine::render
