/*
 * Paints the loot pictures in code and files them by name, so that the battle's dialogs can look
 * them up. RegisterLootSprites has the treasure pictures registered first, then gives Register one
 * painting lambda for each remaining picture. A lambda lays its fills on a fresh square canvas,
 * later fills over earlier ones. A name that is already taken is not painted again.
 */
#include "content/battle/LootSprites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ui/SpritePainter.h"
#include "content/ui/TreasurePictures.h"
#include "engine/ui/Sprites.h"

namespace battlecontent {

namespace {

using engine::Vec2;
using engine::Vec4;
using uicontent::Circle;
using uicontent::Polygon;
using uicontent::RoundedBox;
using uicontent::SpriteCanvas;

constexpr int kSize = 64;
constexpr float kC = kSize / 2.0f;

// Paints a picture once under `name`.
template <class F>
void Register(const std::string& name, F paint) {
  if (engine::ui::Sprites::Find(name)) return;
  SpriteCanvas c(kSize, kSize);
  paint(c);
  c.Register(name);
}

}  // namespace

void RegisterLootSprites() {
  uicontent::RegisterTreasurePictures();
  Register("hihouBk0", [](SpriteCanvas& c) {
    c.Fill(
        [](Vec2 p) {
          return Circle(p, {kC, kC}, 30);
        },
        [](Vec2 p) {
          const float d = glm::length(p - Vec2(kC, kC));
          // The first term darkens the colour and its alpha away from the centre, and the second
          // gives the alpha back: at the rim, d = 30, it is 0.625 + 0.375 = 1.
          return Vec4(0.18f, 0.16f, 0.3f, 1) * (1.0f - d / 80.0f) + Vec4(0, 0, 0, d / 80.0f);
        });
  });
  Register("materialEnergy", [](SpriteCanvas& c) {
    c.Fill([](Vec2 p) { return Circle(p, {kC, kC}, 26); }, Vec4(0.3f, 0.75f, 1.0f, 1));
    c.Fill([](Vec2 p) { return Circle(p, {kC, kC}, 12); }, Vec4(0.85f, 0.97f, 1, 1));
  });
  Register("materialKyoka", [](SpriteCanvas& c) {
    // A cut gem: a flat hexagon with a bright core.
    c.Fill(
        [](Vec2 p) {
          return Polygon(p, {{kC - 26, kC},
                             {kC - 12, kC - 24},
                             {kC + 12, kC - 24},
                             {kC + 26, kC},
                             {kC + 12, kC + 24},
                             {kC - 12, kC + 24}});
        },
        Vec4(0.7f, 0.45f, 1.0f, 1));
    c.Fill(
        [](Vec2 p) {
          return Polygon(p, {{kC - 10, kC}, {kC, kC - 10}, {kC + 10, kC}, {kC, kC + 10}});
        },
        Vec4(0.95f, 0.85f, 1, 1));
  });
  Register("materialCrystal", [](SpriteCanvas& c) {
    // A standing crystal, lit from the left.
    c.Fill(
        [](Vec2 p) {
          // With kC = 32 the tips lie at y = 4 and y = 60, four pixels inside the canvas.
          return Polygon(p, {{kC, kC - 28}, {kC + 17.5f, kC}, {kC, kC + 28}, {kC - 17.5f, kC}});
        },
        [](Vec2 p) { return p.x < kC ? Vec4(0.6f, 1.0f, 0.9f, 1) : Vec4(0.35f, 0.85f, 0.75f, 1); });
  });
  Register("effectHeal", [](SpriteCanvas& c) {
    c.Fill(
        [](Vec2 p) {
          // The smaller of the two box distances joins an upright and a lying bar into one plus
          // shape.
          return std::min(RoundedBox(p, {kC, kC}, {8, 24}, 0), RoundedBox(p, {kC, kC}, {24, 8}, 0));
        },
        Vec4(0.35f, 0.95f, 0.45f, 1));
  });
}

}  // namespace battlecontent
