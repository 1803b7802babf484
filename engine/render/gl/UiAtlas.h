// The UI's pictures in a few texture arrays, so that the UI draws in a handful of calls instead of
// one per picture. Each picture has a layer of its own, at the layer's corner, in the array of the
// smallest layer that holds it; the layers' sides are powers of two, wide and short ones among
// them for the UI's plates. A picture's uv then maps into its layer by power-of-two factors and
// nothing is added, so the filter reads exactly the coordinates a texture of its own would give:
// the picture looks the same to the last bit. The edge texels are repeated to the right of and
// below it, where a texture of its own would clamp. Pictures larger than every layer, or beyond
// the layers an array may have, keep a texture of their own; the glyphs keep the font's page.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {
struct SpriteImage;
}  // namespace engine::ui

namespace engine::render::gl {

// Where a picture lies in the arrays: uv in its layer = uv in the picture * scale.
struct AtlasPlace {
  Vec2 scale{1.0f};
  int layer = 0;
  int sizeClass = 0;
  // As the UI's vertices carry it (ui.frag): scale, layer, array.
  Vec4 Packed() const { return Vec4(scale, static_cast<float>(layer), static_cast<float>(sizeClass)); }
};

class UiAtlas {
 public:
  // The layers' sizes, smallest first; ui.frag has a sampler for each.
  static constexpr int kClasses = 7;
  static constexpr std::array<std::array<int, 2>, kClasses> kLayerSizes{
      {{64, 64}, {128, 128}, {256, 128}, {256, 256}, {512, 128}, {512, 256}, {512, 512}}};
  static constexpr int kBorder = 2;  // repeated edge texels, where the layer has room

  UiAtlas() = default;
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;
  ~UiAtlas();

  // The array of size class `sizeClass` (0 while it holds nothing).
  GLuint texture(int sizeClass) const { return arrays_[static_cast<size_t>(sizeClass)].texture; }
  // Picture `image`, placed on first sight and copied again when its version moved; nothing for a
  // picture larger than every layer, or when its array may have no more layers.
  std::optional<AtlasPlace> Sprite(const ui::SpriteImage& image);

 private:
  struct Slot {
    int sizeClass = 0, layer = 0, w = 0, h = 0;
    uint64_t version = 0;
  };
  struct Array {
    GLuint texture = 0;
    std::vector<int> owners;  // picture id per layer, -1 for a free one
  };
  static int ClassOf(int w, int h);
  int TakeLayer(int sizeClass, int id);
  bool Grow(int sizeClass);
  void Upload(Slot& slot, const ui::SpriteImage& image);

  std::array<Array, kClasses> arrays_;
  std::map<int, Slot> slots_;  // by picture id
  std::vector<uint8_t> staging_;
  GLint maxLayers_ = 0;
};

}  // namespace engine::render::gl
