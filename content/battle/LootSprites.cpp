#include "content/battle/LootSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprites.h"

namespace battlecontent {

namespace {

using engine::Vec2;
using engine::Vec4;

constexpr int kSize = 64;

// Paints a picture from a colour function of the pixel centre (0..64); alpha 0 leaves it clear.
void Register(const std::string& name, const std::function<Vec4(Vec2)>& colourAt) {
  if (engine::ui::Sprites::Find(name)) return;
  std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4), 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Vec4 c = colourAt(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
      for (int k = 0; k < 4; ++k)
        rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
    }
  engine::ui::Sprites::Register(name, kSize, kSize, std::move(rgba));
}

Vec4 Hue(float h) {
  const float r = std::clamp(std::abs(h * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
  const float g = std::clamp(2.0f - std::abs(h * 6.0f - 2.0f), 0.0f, 1.0f);
  const float b = std::clamp(2.0f - std::abs(h * 6.0f - 4.0f), 0.0f, 1.0f);
  return {0.35f + 0.65f * r, 0.35f + 0.65f * g, 0.35f + 0.65f * b, 1};
}

const Vec4 kClear{0, 0, 0, 0};

}  // namespace

void RegisterLootSprites() {
  Register("hihouBk0", [](Vec2 p) {
    const float d = glm::length(p - Vec2(32, 32));
    return d < 30 ? Vec4(0.18f, 0.16f, 0.3f, 1) * (1.0f - d / 80.0f) + Vec4(0, 0, 0, d / 80.0f) : kClear;
  });
  for (int n = 0; n < 22; ++n) {
    const Vec4 colour = Hue(static_cast<float>(n) / 22.0f);
    const int points = 3 + n % 4;
    Register("hihou" + std::to_string(n), [colour, points](Vec2 p) {
      const Vec2 d = p - Vec2(32, 32);
      const float a = std::atan2(d.y, d.x);
      const float r = 16.0f + 6.0f * std::cos(static_cast<float>(points) * a);
      const float len = glm::length(d);
      if (len > r) return kClear;
      return len < r * 0.4f ? Vec4(1, 1, 1, 1) : colour;
    });
  }
  Register("materialEnergy", [](Vec2 p) {
    const float d = glm::length(p - Vec2(32, 32));
    if (d > 26) return kClear;
    return d < 12 ? Vec4(0.85f, 0.97f, 1, 1) : Vec4(0.3f, 0.75f, 1.0f, 1);
  });
  Register("materialKyoka", [](Vec2 p) {
    const Vec2 d = glm::abs(p - Vec2(32, 32));
    if (d.x + d.y * 0.6f > 26 || d.y > 24) return kClear;
    return d.x + d.y < 10 ? Vec4(0.95f, 0.85f, 1, 1) : Vec4(0.7f, 0.45f, 1.0f, 1);
  });
  Register("materialCrystal", [](Vec2 p) {
    const Vec2 d = glm::abs(p - Vec2(32, 32));
    if (d.x * 1.6f + d.y > 28) return kClear;
    return p.x < 32 ? Vec4(0.6f, 1.0f, 0.9f, 1) : Vec4(0.35f, 0.85f, 0.75f, 1);
  });
  Register("effectHeal", [](Vec2 p) {
    const Vec2 d = glm::abs(p - Vec2(32, 32));
    if ((d.x < 8 && d.y < 24) || (d.y < 8 && d.x < 24)) return Vec4(0.35f, 0.95f, 0.45f, 1);
    return kClear;
  });
}

}  // namespace battlecontent
