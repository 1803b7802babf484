// The GLES 3 renderer: draws every active camera's view of the World, then the UI, into the
// current GL context; reads the frame back for screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class World;
}

namespace engine::render {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Needs a current OpenGL ES 3 context.
  static std::unique_ptr<Renderer> Create();
  virtual void Render(World& world, int width, int height) = 0;
  // The last frame, RGBA, top row first.
  virtual std::vector<uint8_t> ReadPixels(int width, int height) = 0;
  virtual RenderStats stats() const = 0;
};

bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine::render
