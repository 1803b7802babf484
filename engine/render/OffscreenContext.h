// A hidden window with an OpenGL ES 3 context (SDL's offscreen video driver unless another one is
// chosen), for render tests, benchmarks and screenshots without a display.
#pragma once

#include <memory>
#include <string>

namespace engine::render {

class OffscreenContext {
 public:
  // nullptr, with the reason in `error`, when no ES 3 context can be made here. `samples` per
  // pixel of its frame where the driver offers them (see OpenGlWindow).
  static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error = nullptr, int samples = 4);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Samples per pixel of its frame (0 without multisampling).
  int samples() const { return samples_; }
  void MakeCurrent();

 private:
  OffscreenContext() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int width_ = 0, height_ = 0;
  int samples_ = 0;
};

}  // namespace engine::render
