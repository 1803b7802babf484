// Opens an SDL window with an OpenGL ES 3.0 context, four samples per pixel where the driver
// offers them (smooth edges), else without. Shared by the desktop runner and the offscreen context.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace engine::render {

struct GlWindow {
  SDL_Window* window = nullptr;
  void* context = nullptr;  // SDL_GLContext
  int samples = 0;          // samples per pixel the context got (0: no multisampling)
};

// `flags` are SDL window flags besides SDL_WINDOW_OPENGL. On failure the result holds no window and
// `error` says why; nothing is left open.
GlWindow OpenGlWindow(const char* title, int x, int y, int width, int height, uint32_t flags, std::string* error);

}  // namespace engine::render
