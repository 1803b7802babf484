// Painting the battle screen's pictures in code: a square RGBA canvas painted pixel by pixel with
// antialiased shapes given by signed distances.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprites.h"

namespace battlecontent {

constexpr int kSpriteSize = 128;

// A kSpriteSize square RGBA picture painted by a function of the pixel centre (0..kSpriteSize).
class SpriteCanvas {
 public:
  SpriteCanvas() : rgba_(static_cast<size_t>(kSpriteSize * kSpriteSize * 4), 0) {}
  template <class F>
  void Paint(F colourAt) {
    for (int y = 0; y < kSpriteSize; ++y)
      for (int x = 0; x < kSpriteSize; ++x) {
        const engine::Vec4 c = colourAt(engine::Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        if (c.a <= 0.0f) continue;
        Blend(x, y, c);
      }
  }
  int Register(std::string_view name) {
    return engine::ui::Sprites::Register(name, kSpriteSize, kSpriteSize, std::move(rgba_));
  }

 private:
  void Blend(int x, int y, engine::Vec4 c) {
    const size_t i = (static_cast<size_t>(y) * kSpriteSize + static_cast<size_t>(x)) * 4;
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    const float under = static_cast<float>(rgba_[i + 3]) / 255.0f;
    const float out = a + under * (1.0f - a);
    for (int k = 0; k < 3; ++k) {
      const float dst = static_cast<float>(rgba_[i + static_cast<size_t>(k)]) / 255.0f;
      const float v = out > 0 ? (c[k] * a + dst * under * (1.0f - a)) / out : 0.0f;
      rgba_[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    }
    rgba_[i + 3] = static_cast<uint8_t>(out * 255.0f);
  }
  std::vector<uint8_t> rgba_;
};

// Coverage of a shape edge at signed distance `d` (negative inside), antialiased over a pixel.
inline float Inside(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

inline float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

inline engine::Vec4 WithAlpha(engine::Vec4 c, float a) { return {c.r, c.g, c.b, c.a * a}; }

}  // namespace battlecontent
