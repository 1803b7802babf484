// The renderer of runs without a GPU (headless): it draws nothing and needs no context, so that
// a runner can hold a renderer whatever its backend, as audio holds its null device.
#include "engine/render/Renderer.h"

namespace engine::render {

namespace {

class NullRenderer : public Renderer {
 public:
  void Render(World&, int, int) override {}
  // A black frame of the size asked for, opaque as every frame read back is.
  std::vector<uint8_t> ReadPixels(int width, int height) override {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
  }
  void Finish() override {}
  RenderStats stats() const override { return {}; }
  void SetInstancing(bool) override {}
  void SetQuality(Quality) override {}
};

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateNull() { return std::make_unique<NullRenderer>(); }

}  // namespace engine::render
