// Draws every enabled camera's view of the World (shadow map, opaque meshes in instanced batches,
// the sky, transparent meshes back to front, then lines, trails, particles and 3D text), then the
// UI; reads the frame back for screenshots. The GLES 3 renderer is engine/render/gl; the null
// renderer draws nothing, for runs without a GPU.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Quality.h"

namespace engine {
class World;
}

namespace engine::render {

struct RenderStats {
  int drawCalls = 0;  // every draw call of the frame, shadow pass and UI included
  int triangles = 0;
  int meshesDrawn = 0;      // mesh renderers that passed culling (per camera)
  int shadowDrawCalls = 0;  // of drawCalls, those of the shadow pass
  int shadowCasters = 0;    // mesh renderers drawn into the shadow map
  int uiDrawCalls = 0;      // of drawCalls, those of the UI
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Needs a current OpenGL ES 3 context.
  static std::unique_ptr<Renderer> Create();
  // Needs no context: draws nothing, reads back black frames, counts no draw calls.
  static std::unique_ptr<Renderer> CreateNull();
  // Draws into the framebuffer bound when called (the window's, usually).
  virtual void Render(World& world, int width, int height) = 0;
  // The last frame, RGBA, top row first, opaque.
  virtual std::vector<uint8_t> ReadPixels(int width, int height) = 0;
  // Waits until the GPU has finished the frame (for timing).
  virtual void Finish() = 0;
  // Counts of the last frame drawn.
  virtual RenderStats stats() const = 0;
  // On (the default): renderers sharing a mesh go in one instanced draw. Off: one draw each, for
  // comparison; the picture is the same.
  virtual void SetInstancing(bool on) = 0;
  // The level of the frames from now on (High until told otherwise, so that tests and benchmarks
  // that compare pictures see the full picture).
  virtual void SetQuality(Quality level) = 0;
};

bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine::render
