/*
 * Paints the egg's life pictures pixel by pixel and registers them as "eggLife0" to "eggLife5",
 * alike but for the colour of their jewels. Shapes are laid down from back to front, each
 * replacing the pixels under it, so their order matters.
 */
#include "content/battle/BattleSprites.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Sprites.h"

namespace battlecontent {

namespace {

constexpr int kSize = 64;

// Overwrites without blending. Both coordinates must be 0 to 63, as nothing checks them; x 2, y 1
// gives byte (64 + 2) * 4 = 264.
void Paint(std::vector<uint8_t>& rgba, int x, int y, engine::Vec4 c) {
  const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
  for (int k = 0; k < 4; ++k)
    rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

}  // namespace

engine::Vec4 LevelColour(int index) {
  // Out-of-range levels are clamped: -1 gives the first colour, 9 the last.
  static const engine::Vec4 colours[6] = {{0.3f, 0.85f, 0.4f, 1},  {0.25f, 0.55f, 1.0f, 1}, {0.95f, 0.85f, 0.2f, 1},
                                          {1.0f, 0.55f, 0.15f, 1}, {0.9f, 0.15f, 0.2f, 1},  {0.6f, 0.2f, 0.9f, 1}};
  return colours[std::clamp(index, 0, 5)];
}

void RegisterEggLifeSprites() {
  for (int level = 0; level < 6; ++level) {
    const std::string name = "eggLife" + std::to_string(level);
    // Makes repeated calls cheap: a registered picture isn't painted again.
    if (engine::ui::Sprites::Find(name)) continue;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4), 0);
    const engine::Vec4 jewel = LevelColour(level);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Tests the pixel's centre, hence the half.
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        if (InEllipse(px, py, 32, 35, 21, 27)) Paint(rgba, x, y, {0.45f, 0.36f, 0.25f, 1});
        if (InEllipse(px, py, 32, 35, 18, 24)) Paint(rgba, x, y, {0.98f, 0.94f, 0.82f, 1});
        for (auto [jx, jy] : {std::pair{23.0f, 36.0f}, {32.0f, 42.0f}, {41.0f, 36.0f}})
          if (InEllipse(px, py, jx, jy, 4.5f, 5.5f)) Paint(rgba, x, y, jewel);
        if (InEllipse(px, py, 26, 22, 3.5f, 6.5f)) Paint(rgba, x, y, {1, 1, 1, 0.85f});
      }
    engine::ui::Sprites::Register(name, kSize, kSize, std::move(rgba));
  }
}

}  // namespace battlecontent
