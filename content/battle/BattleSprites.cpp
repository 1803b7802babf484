#include "content/battle/BattleSprites.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/battle/SpritePainter.h"
#include "content/combat/SwordLooks.h"
#include "engine/ui/Sprites.h"

namespace battlecontent {

namespace {

constexpr int kSize = 64;

void Paint(std::vector<uint8_t>& rgba, int x, int y, engine::Vec4 c) {
  const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
  for (int k = 0; k < 4; ++k)
    rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

// Signed distance to a box of half extents `half` centred at the origin.
float BoxDistance(engine::Vec2 p, engine::Vec2 half) {
  const engine::Vec2 q = glm::abs(p) - half;
  return glm::length(glm::max(q, engine::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

// One sword as its model is built: grip, guard, blade and a pointed tip along the sword, drawn
// from the lower left to the upper right. Sizes in model units; thin parts are drawn a little
// thicker than the model so that they read at icon size.
void RegisterSwordSprite(int kind) {
  const combatcontent::SwordLook& look = combatcontent::kSwordLooks[static_cast<size_t>(kind)];
  constexpr float kPixelsPerUnit = 84.0f, kThick = 1.6f;
  const float bladeEnd = 0.2f + look.length, tipEnd = bladeEnd + 0.11f;
  const float middle = (tipEnd + 0.05f) * 0.5f;  // the sword's centre sits at the picture's centre
  const engine::Vec2 along = glm::normalize(engine::Vec2(1, -1)), across = glm::normalize(engine::Vec2(1, 1));
  const engine::Vec4 outline{0.08f, 0.08f, 0.12f, 1};
  SpriteCanvas c;
  c.Paint([&](engine::Vec2 p) {
    const engine::Vec2 q = p - engine::Vec2(kSpriteSize / 2.0f);
    // Pixels along the sword from the grip's end, and across it.
    const float u = middle * kPixelsPerUnit + glm::dot(q, along);
    const float v = glm::dot(q, across);
    auto part = [&](float from, float to, float halfWidth) {
      const float s = kPixelsPerUnit;
      return BoxDistance({u - (from + to) * 0.5f * s, v}, {(to - from) * 0.5f * s, halfWidth * s});
    };
    const float grip = part(0.0f, 0.2f, 0.025f * kThick);
    const float guard = part(0.185f, 0.255f, 0.16f);
    const float bladeHalf = look.width * 0.5f * kThick;
    const float blade = part(0.25f, bladeEnd + 0.05f, bladeHalf);
    // The tip narrows from the blade's width to a point.
    const float t0 = (bladeEnd + 0.05f) * kPixelsPerUnit, t1 = (tipEnd + 0.05f) * kPixelsPerUnit;
    const float tipHalf = bladeHalf * kPixelsPerUnit * std::clamp((t1 - u) / (t1 - t0), 0.0f, 1.0f);
    const float tip = std::max({std::abs(v) - tipHalf, t0 - u, u - t1});
    const float steel = std::min(blade, tip);
    const float pommel = glm::length(engine::Vec2(u, v)) - 0.05f * kPixelsPerUnit;

    engine::Vec4 col(0.0f);
    auto over = [&](engine::Vec4 layer, float cover) {
      if (cover <= 0) return;
      col = col.a > 0 ? glm::mix(col, layer, cover) : WithAlpha(layer, cover);
      col.a = std::max(col.a, cover);
    };
    over(outline, Inside(std::min({grip, guard, steel, pommel}) - 2.5f));
    over(look.grip, Inside(grip));
    over(look.guard, Inside(pommel));
    // Two facets: the lower half of the blade in shade, a bright ridge between them.
    over(v > 0 ? look.blade * engine::Vec4(0.72f, 0.72f, 0.72f, 1) : look.blade, Inside(steel));
    over(glm::mix(look.blade, engine::Vec4(1), 0.6f), Inside(steel + 1.5f) * Inside(std::abs(v) - 0.8f));
    over(look.guard, Inside(guard));
    return col;
  });
  c.Register("sword" + std::to_string(kind));
}

}  // namespace

void RegisterSwordSprites() {
  for (int kind = 0; kind < static_cast<int>(combatcontent::kSwordLooks.size()); ++kind)
    if (!engine::ui::Sprites::Find("sword" + std::to_string(kind))) RegisterSwordSprite(kind);
}

engine::Vec4 LevelColour(int index) {
  static const engine::Vec4 colours[6] = {{0.3f, 0.85f, 0.4f, 1},  {0.25f, 0.55f, 1.0f, 1}, {0.95f, 0.85f, 0.2f, 1},
                                          {1.0f, 0.55f, 0.15f, 1}, {0.9f, 0.15f, 0.2f, 1},  {0.6f, 0.2f, 0.9f, 1}};
  return colours[std::clamp(index, 0, 5)];
}

void RegisterEggLifeSprites() {
  for (int level = 0; level < 6; ++level) {
    const std::string name = "eggLife" + std::to_string(level);
    if (engine::ui::Sprites::Find(name)) continue;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4), 0);
    const engine::Vec4 jewel = LevelColour(level);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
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
