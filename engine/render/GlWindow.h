// Opens an SDL window with an OpenGL ES 3.0 context, `samples` per pixel where the driver offers
// them (smooth edges), else one. Shared by the desktop runner and the offscreen context. A window
// of one sample lets the renderer's lower quality levels save the samples' cost; at High it then
// multisamples a frame of its own.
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
GlWindow OpenGlWindow(const char* title, int x, int y, int width, int height, uint32_t flags, std::string* error,
                      int samples = 4);

}  // namespace engine::render
