/*
 * Paints the loot pictures into 64 by 64 canvases and registers them under the names other screens
 * look up. The treasures come from a shared painter, and the materials are copied from the icons
 * of the front screens.
 */
#include "content/battle/LootSprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/frontend/FrontSprites.h"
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
  // A name that is already registered keeps its picture, and the painting is skipped.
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
          // Darkens towards the rim: at d = 30 the colour keeps 0.625 of its strength. The second
          // term adds 0.375 of alpha there, so the disc stays opaque.
          const float d = glm::length(p - Vec2(kC, kC));
          return Vec4(0.18f, 0.16f, 0.3f, 1) * (1.0f - d / 80.0f) + Vec4(0, 0, 0, d / 80.0f);
        });
  });
  // The three materials look the same here as on every other screen.
  for (const auto& [name, id] :
       {std::pair{"materialEnergy", frontcontent::EnergyIcon()}, std::pair{"materialKyoka", frontcontent::KyokaIcon()},
        std::pair{"materialCrystal", frontcontent::CrystalIcon()}})
    if (const engine::ui::SpriteImage* img = engine::ui::Sprites::Get(id))
      engine::ui::Sprites::Register(name, img->width, img->height, img->rgba);
  Register("effectHeal", [](SpriteCanvas& c) {
    c.Fill(
        [](Vec2 p) {
          // The smaller of the two distances joins an upright and a level bar into a cross.
          return std::min(RoundedBox(p, {kC, kC}, {8, 24}, 0), RoundedBox(p, {kC, kC}, {24, 8}, 0));
        },
        Vec4(0.35f, 0.95f, 0.45f, 1));
  });
}

}  // namespace battlecontent
