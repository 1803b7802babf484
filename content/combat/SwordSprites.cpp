#include "content/combat/SwordSprites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/combat/SwordLooks.h"
#include "content/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"

namespace combatcontent {

namespace {

// Signed distance to a box of half extents `half` centred at the origin.
float BoxDistance(engine::Vec2 p, engine::Vec2 half) {
  const engine::Vec2 q = glm::abs(p) - half;
  return glm::length(glm::max(q, engine::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

// One sword as its model is built: grip, guard, blade and a pointed tip along the sword, drawn
// from the lower left to the upper right. Sizes in model units; thin parts are drawn a little
// thicker than the model so that they read at icon size.
void PaintSword(uicontent::SpriteCanvas& c, int kind) {
  const SwordLook& look = kSwordLooks[static_cast<size_t>(kind)];
  constexpr float kPixelsPerUnit = 84.0f, kThick = 1.6f;
  const float bladeEnd = 0.2f + look.length, tipEnd = bladeEnd + 0.11f;
  const float middle = (tipEnd + 0.05f) * 0.5f;  // the sword's centre sits at the picture's centre
  const engine::Vec2 along = glm::normalize(engine::Vec2(1, -1)), across = glm::normalize(engine::Vec2(1, 1));
  const engine::Vec4 outline{0.08f, 0.08f, 0.12f, 1};
  c.Paint([&](engine::Vec2 p) {
    const engine::Vec2 q = p - engine::Vec2(uicontent::kSpriteSize / 2.0f);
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
      col = col.a > 0 ? glm::mix(col, layer, cover) : uicontent::WithAlpha(layer, cover);
      col.a = std::max(col.a, cover);
    };
    over(outline, uicontent::Inside(std::min({grip, guard, steel, pommel}) - 2.5f));
    over(look.grip, uicontent::Inside(grip));
    over(look.guard, uicontent::Inside(pommel));
    // Two facets: the lower half of the blade in shade, a bright ridge between them.
    over(v > 0 ? look.blade * engine::Vec4(0.72f, 0.72f, 0.72f, 1) : look.blade, uicontent::Inside(steel));
    over(glm::mix(look.blade, engine::Vec4(1), 0.6f),
         uicontent::Inside(steel + 1.5f) * uicontent::Inside(std::abs(v) - 0.8f));
    over(look.guard, uicontent::Inside(guard));
    return col;
  });
}

}  // namespace

void RegisterSwordSprites() {
  for (int kind = 0; kind < static_cast<int>(kSwordLooks.size()); ++kind)
    uicontent::FindOrPaint("sword" + std::to_string(kind), uicontent::kSpriteSize, uicontent::kSpriteSize,
                           [kind](uicontent::SpriteCanvas& c) { PaintSword(c, kind); });
}

}  // namespace combatcontent
