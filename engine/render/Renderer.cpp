#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <SDL.h>
#include <SDL_image.h>

namespace engine::render {

namespace {
class ClearRenderer : public Renderer {
 public:
  void Render(World&, int width, int height) override {
    glViewport(0, 0, width, height);
    glClearColor(0.45f, 0.65f, 0.85f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_ = {};
  }
  std::vector<uint8_t> ReadPixels(int width, int height) override {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL's first row is the bottom one.
    std::vector<uint8_t> flipped(px.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
      std::copy_n(px.begin() + static_cast<long>(y * row), row, flipped.begin() + static_cast<long>((height - 1 - y) * row));
    return flipped;
  }
  RenderStats stats() const override { return stats_; }

 private:
  RenderStats stats_;
};
}  // namespace

std::unique_ptr<Renderer> Renderer::Create() { return std::make_unique<ClearRenderer>(); }

bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine::render
