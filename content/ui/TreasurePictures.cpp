/*
 * Paints one icon per treasure number and keeps them in the sprite registry under generated names.
 * RegisterTreasurePictures looks each name up first and paints only what is absent, so later calls
 * just collect the ids. PaintTreasure layers fills from back to front: the number's remainder by
 * four picks the shape and a hue step picks the colour.
 */
#include "content/ui/TreasurePictures.h"

#include <algorithm>
#include <cmath>

#include "content/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"

namespace uicontent {

namespace {

using engine::Vec2;
using engine::Vec4;

constexpr int kTreasures = 22;
constexpr int kIcon = 96;
constexpr float kC = kIcon / 2.0f;

// `h` runs from 0 to 1 round the colour wheel. With h 0, s 0.7 and v 0.98 the result is red,
// (0.98, 0.294, 0.294).
Vec4 Hue(float h, float s = 0.65f, float v = 0.95f) {
  const float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
  auto f = [&](float x) { return v * (1 - s + s * std::clamp(x, 0.0f, 1.0f)); };
  return Vec4(f(r), f(g), f(b), 1);
}

// The treasure's gem: a shape by number, a colour of its own.
void PaintTreasure(SpriteCanvas& c, int n) {
  // Steps of 0.137 wrap round the wheel: number 8 gives 1.096, so 0.096. Numbers four apart share
  // a shape but differ in hue.
  const Vec4 gem = Hue(std::fmod(static_cast<float>(n) * 0.137f, 1.0f), 0.7f, 0.98f);
  const Vec4 outline(0.1f, 0.08f, 0.15f, 1);
  switch (n % 4) {
    case 0:  // a round jewel on a ring
      // fabs turns the circle into a band from radius 16 to 24; the jewel painted next hides its
      // top.
      c.Fill([&](Vec2 p) { return std::fabs(Circle(p, {kC, kC + 8}, 20)) - 4; }, Vec4(0.95f, 0.8f, 0.3f, 1));
      c.Fill([&](Vec2 p) { return Circle(p, {kC, kC - 14}, 15); }, outline);
      c.Fill([&](Vec2 p) { return Circle(p, {kC, kC - 14}, 13); }, gem);
      break;
    case 1:  // a cut diamond
      // Subtracting 2 pushes the edges out two pixels, leaving a dark rim round the gem painted
      // over it.
      c.Fill(
          [&](Vec2 p) {
            return Polygon(
                       p,
                       {{kC - 28, kC - 8}, {kC - 14, kC - 24}, {kC + 14, kC - 24}, {kC + 28, kC - 8}, {kC, kC + 28}}) -
                   2;
          },
          outline);
      c.Fill(
          [&](Vec2 p) {
            return Polygon(
                p, {{kC - 28, kC - 8}, {kC - 14, kC - 24}, {kC + 14, kC - 24}, {kC + 28, kC - 8}, {kC, kC + 28}});
          },
          [&](Vec2 p) { return Mix(Vec4(1, 1, 1, 1), gem, (p.y - (kC - 24)) / 30); });
      break;
    case 2:  // an amulet on a chain
      // max keeps just the part of the ring above y 38, an open chain.
      c.Fill(
          [&](Vec2 p) {
            return std::max(std::fabs(Circle(p, {kC, kC - 18}, 22)) - 2, p.y - (kC - 10));
          },
          Vec4(0.9f, 0.85f, 0.6f, 1));
      c.Fill(
          [&](Vec2 p) {
            return Polygon(p, {{kC, kC - 12}, {kC + 20, kC + 8}, {kC, kC + 28}, {kC - 20, kC + 8}}) - 2;
          },
          outline);
      c.Fill(
          [&](Vec2 p) {
            return Polygon(p, {{kC, kC - 12}, {kC + 20, kC + 8}, {kC, kC + 28}, {kC - 20, kC + 8}});
          },
          gem);
      break;
    default:  // a potion
      c.Fill(
          [&](Vec2 p) {
            return std::min(Circle(p, {kC, kC + 10}, 22), RoundedBox(p, {kC, kC - 16}, {8, 12}, 2)) - 2;
          },
          outline);
      c.Fill(
          [&](Vec2 p) {
            return std::min(Circle(p, {kC, kC + 10}, 22), RoundedBox(p, {kC, kC - 16}, {8, 12}, 2));
          },
          Vec4(0.85f, 0.92f, 1.0f, 0.9f));
      // max keeps the liquid below y 52, which gives it a flat surface in the round flask.
      c.Fill([&](Vec2 p) { return std::max(Circle(p, {kC, kC + 10}, 19), -(p.y - (kC + 4))); }, gem);
      c.Fill([&](Vec2 p) { return RoundedBox(p, {kC, kC - 29}, {10, 4}, 2); }, Vec4(0.6f, 0.4f, 0.25f, 1));
      break;
  }
  c.Fill([&](Vec2 p) { return Circle(p, {kC - 8, kC - 4 - (n % 4 == 0 ? 14 : 0)}, 3.5f); }, Vec4(1, 1, 1, 0.8f));
}

}  // namespace

std::string TreasurePictureName(int n) { return "hihou" + std::to_string(n); }

std::vector<int> RegisterTreasurePictures() {
  std::vector<int> out;
  for (int n = 0; n < kTreasures; ++n) {
    const std::string name = TreasurePictureName(n);
    // Id 0 means that the name isn't registered yet.
    int id = engine::ui::Sprites::Find(name);
    if (!id) {
      SpriteCanvas c(kIcon, kIcon);
      PaintTreasure(c, n);
      id = c.Register(name);
    }
    out.push_back(id);
  }
  return out;
}

}  // namespace uicontent
