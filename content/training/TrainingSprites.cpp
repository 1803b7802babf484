/*
 * Paints the scene's icons pixel by pixel and gives out their sprite ids. Each public function
 * passes a name, a pixel size and a painter to FindOrPaint; the painter lays shapes on the canvas
 * in order, later ones over earlier ones. A shape is a function giving the distance of a point
 * from its edge, negative inside, so std::min joins two shapes, std::max keeps their overlap and
 * subtracting a number makes a shape larger. Points are in pixels with y growing downwards.
 */
#include "content/training/TrainingSprites.h"

#include <array>
#include <cmath>
#include <string>

#include "content/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"

namespace trainingcontent {

namespace {

using engine::Vec2;
using engine::Vec4;
using uicontent::Circle;
using uicontent::Darker;
using uicontent::Ellipse;
using uicontent::FindOrPaint;
using uicontent::Mix;
using uicontent::Polygon;
using uicontent::RoundedBox;
using uicontent::SpriteCanvas;
using uicontent::TurnedBox;

// The glyphs take their centre from this size, but their offsets and radii are plain pixels: a
// larger value would give more room around the drawings, not larger drawings.
constexpr int kIcon = 96;
constexpr float kC = kIcon / 2.0f;

// The weapon pictures follow the weapon models: blade, guard and grip colours, blade length and width.
struct SwordPicture {
  Vec4 blade, guard, grip;
  // `length` is a fraction of the painted size. `width` is half the blade's thickness, in pixels
  // of a picture kIcon wide.
  float length, width;
};
const std::array<SwordPicture, 6> kSwords{{
    {{0.8f, 0.8f, 0.85f, 1}, {0.55f, 0.4f, 0.2f, 1}, {0.35f, 0.2f, 0.1f, 1}, 0.62f, 5.5f},
    {{0.7f, 0.75f, 0.85f, 1}, {0.3f, 0.3f, 0.35f, 1}, {0.2f, 0.2f, 0.25f, 1}, 0.74f, 6.5f},
    {{0.9f, 0.35f, 0.2f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.4f, 0.1f, 0.1f, 1}, 0.7f, 8.0f},
    {{0.45f, 0.85f, 1.0f, 1}, {0.85f, 0.9f, 1.0f, 1}, {0.2f, 0.3f, 0.5f, 1}, 0.76f, 6.0f},
    {{0.35f, 0.3f, 0.3f, 1}, {0.6f, 0.1f, 0.1f, 1}, {0.15f, 0.1f, 0.1f, 1}, 0.82f, 11.0f},
    {{1.0f, 0.9f, 0.45f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.7f, 0.2f, 1}, 0.8f, 7.0f},
}};

// A sword from the bottom left (grip) to the top right (tip), 45 degrees.
void PaintSword(SpriteCanvas& c, const SwordPicture& s, Vec2 centre, float size) {
  // y grows downwards, so (1, -1) points to the top right. The hilt is the reference point: blade
  // and tip are measured forwards from it along `dir`, grip and pommel backwards. For the glyph
  // call (centre 48, size 70, length 0.74) the hilt lies near (33, 63) and the blade is 51.8 long.
  const Vec2 dir = glm::normalize(Vec2(1, -1));
  const Vec2 hilt = centre - dir * size * 0.30f;
  const float len = size * s.length;
  // Rescales the half thickness to the painted size: 6.5 at size 70 becomes about 4.7.
  const float w = s.width * size / kIcon;
  const Vec2 bladeMid = hilt + dir * len * 0.5f;
  const Vec2 tip = hilt + dir * (len + w * 1.6f);
  // The unit vector across the blade, pointing to the top left; adding or subtracting it times `w`
  // gives the two edges.
  const Vec2 side(dir.y, -dir.x);
  const Vec4 outline(0.08f, 0.07f, 0.1f, 1);
  // Dark outline first, then the parts.
  c.Fill([&](Vec2 p) { return TurnedBox(p, bladeMid, {len * 0.5f + 2, w + 2}, -45, 1) - 0.5f; }, outline);
  // The tip's outline is a triangle 2 pixels wider on each side and 2.5 longer than the bright
  // one, so a dark rim is left around it.
  c.Fill(
      [&](Vec2 p) {
        return Polygon(p, {hilt + dir * len + side * (w + 2), tip + dir * 2.5f, hilt + dir * len - side * (w + 2)});
      },
      outline);
  // The dot product is the distance from the middle line, from -w to w. Dividing by 2 * w and
  // adding 0.5 turns it into 0 at one edge, 0.5 in the middle and 1 at the other, which is the
  // share of the darker colour.
  c.Fill(
      [&](Vec2 p) {
        return TurnedBox(p, bladeMid, {len * 0.5f, w}, -45, 1);
      },
      [&](Vec2 p) { return Mix(s.blade, Darker(s.blade, 0.7f), glm::dot(p - bladeMid, side) / (2 * w) + 0.5f); });
  c.Fill([&](Vec2 p) { return Polygon(p, {hilt + dir * len + side * w, tip, hilt + dir * len - side * w}); }, s.blade);
  // A thin, half transparent white streak, a little off the middle line and shorter than the
  // blade, as the shine.
  c.Fill(
      [&](Vec2 p) {
        return TurnedBox(p, bladeMid + side * (w * 0.35f), {len * 0.45f, w * 0.18f}, -45);
      },
      Vec4(1, 1, 1, 0.55f));
  const Vec2 guardAt = hilt;
  // Each part from here on brings its own outline and is painted over the one before, so the guard
  // covers the foot of the blade and the grip overlaps the guard. Painting all the outlines last
  // would hide the fills.
  c.Fill([&](Vec2 p) { return TurnedBox(p, guardAt, {size * 0.05f + 2, size * 0.17f + 2}, -45, 3); }, outline);
  c.Fill([&](Vec2 p) { return TurnedBox(p, guardAt, {size * 0.05f, size * 0.17f}, -45, 2); }, s.guard);
  const Vec2 gripMid = hilt - dir * size * 0.11f;
  c.Fill([&](Vec2 p) { return TurnedBox(p, gripMid, {size * 0.1f + 2, w * 0.7f + 2}, -45, 2); }, outline);
  c.Fill([&](Vec2 p) { return TurnedBox(p, gripMid, {size * 0.1f, w * 0.7f}, -45, 2); }, s.grip);
  c.Fill([&](Vec2 p) { return Circle(p, hilt - dir * size * 0.23f, size * 0.045f + 1.5f); }, outline);
  c.Fill([&](Vec2 p) { return Circle(p, hilt - dir * size * 0.23f, size * 0.045f); }, s.guard);
}

// The glyph of enhancement kind `k` in white on the icon.
void PaintKyokaGlyph(SpriteCanvas& c, int k) {
  const Vec4 white(1, 1, 1, 1);
  const Vec4 ink(0.1f, 0.1f, 0.18f, 0.9f);
  // The cases must keep the order of the enhancement kinds, since KyokaIcons uses the number as
  // the index. Kind 8 goes to the default, as would a number out of range.
  switch (k) {
    case 0:  // a heart
      // Two discs of radius 13 for the lobes and a triangle pointing down, joined by std::min into
      // one shape with a single colour.
      c.Fill(
          [&](Vec2 p) {
            return std::min({Circle(p, {kC - 11, kC - 6}, 13), Circle(p, {kC + 11, kC - 6}, 13),
                             Polygon(p, {{kC - 23, kC - 1}, {kC + 23, kC - 1}, {kC, kC + 25}})});
          },
          Vec4(1, 0.35f, 0.45f, 1));
      break;
    case 1:  // a sword
      PaintSword(c, kSwords[1], {kC, kC}, 70);
      break;
    case 2:  // a shield
      c.Fill(
          [&](Vec2 p) {
            return Polygon(
                p, {{kC - 22, kC - 24}, {kC + 22, kC - 24}, {kC + 20, kC + 4}, {kC, kC + 27}, {kC - 20, kC + 4}});
          },
          Vec4(0.55f, 0.75f, 1.0f, 1));
      c.Fill(
          [&](Vec2 p) {
            return Polygon(p, {{kC - 4, kC - 18}, {kC + 4, kC - 18}, {kC + 4, kC + 16}, {kC - 4, kC + 16}});
          },
          white);
      break;
    case 3:  // a lightning bolt
      // The zigzag is split into two polygons that meet at y = kC - 4. The upper one ends there at
      // kC + 4, the lower one starts as far out as kC + 16, and that step makes the notch.
      c.Fill(
          [&](Vec2 p) {
            return Polygon(p, {{kC + 2, kC - 28}, {kC + 14, kC - 28}, {kC + 4, kC - 4}, {kC - 12, kC - 4}});
          },
          Vec4(1, 0.9f, 0.3f, 1));
      c.Fill(
          [&](Vec2 p) {
            return Polygon(p, {{kC - 12, kC - 4}, {kC + 16, kC - 4}, {kC - 8, kC + 28}});
          },
          Vec4(1, 0.9f, 0.3f, 1));
      break;
    case 4:  // a cross of healing
      c.Fill(
          [&](Vec2 p) {
            return std::min(RoundedBox(p, {kC, kC}, {8, 24}, 3), RoundedBox(p, {kC, kC}, {24, 8}, 3));
          },
          Vec4(0.45f, 1, 0.55f, 1));
      break;
    case 5:  // the egg
      c.Fill([&](Vec2 p) { return Ellipse(p, {kC, kC + 3}, {20, 26}); }, Vec4(0.98f, 0.94f, 0.82f, 1));
      c.Fill([&](Vec2 p) { return Circle(p, {kC - 6, kC + 8}, 5); }, Vec4(0.3f, 0.85f, 0.4f, 1));
      c.Fill([&](Vec2 p) { return Circle(p, {kC + 8, kC - 2}, 4); }, Vec4(0.25f, 0.55f, 1, 1));
      break;
    case 6:  // a block with a falling arrow: building costs less
      c.Fill([&](Vec2 p) { return RoundedBox(p, {kC - 8, kC + 8}, {16, 16}, 3); }, Vec4(0.85f, 0.65f, 0.4f, 1));
      c.Fill([&](Vec2 p) { return RoundedBox(p, {kC - 8, kC + 8}, {16, 1.5f}, 0); }, ink);
      // The shaft ends at y = kC (centre kC - 12, half height 12), exactly where the arrow head
      // below begins.
      c.Fill([&](Vec2 p) { return RoundedBox(p, {kC + 18, kC - 12}, {4, 12}, 1); }, white);
      c.Fill([&](Vec2 p) { return Polygon(p, {{kC + 8, kC}, {kC + 28, kC}, {kC + 18, kC + 12}}); }, white);
      break;
    case 7:  // a soldier's helmet with a sword
      c.Fill(
          [&](Vec2 p) {
            return std::max(Circle(p, {kC - 6, kC + 4}, 20), -(p.y - (kC + 8)));
          },
          Vec4(0.75f, 0.78f, 0.85f, 1));
      c.Fill([&](Vec2 p) { return RoundedBox(p, {kC - 6, kC + 10}, {22, 4}, 2); }, Vec4(0.55f, 0.58f, 0.65f, 1));
      c.Fill([&](Vec2 p) { return TurnedBox(p, {kC + 16, kC - 6}, {4, 22}, 30, 1); }, white);
      break;
    default:  // a bow
      // The absolute value turns the disc of radius 28 into its rim, and subtracting 4 gives the
      // rim a thickness: a ring from radius 24 to 32. The std::max with p.x - (kC + 2) then keeps
      // only the part left of that line, the bow's arc.
      c.Fill(
          [&](Vec2 p) {
            return std::max(std::fabs(Circle(p, {kC + 14, kC}, 28)) - 4, p.x - (kC + 2));
          },
          Vec4(0.85f, 0.6f, 0.3f, 1));
      c.Fill([&](Vec2 p) { return RoundedBox(p, {kC + 1, kC}, {1.2f, 27}, 0); }, white);
      c.Fill([&](Vec2 p) { return RoundedBox(p, {kC + 6, kC}, {18, 1.5f}, 0); }, white);
      c.Fill([&](Vec2 p) { return Polygon(p, {{kC + 22, kC - 6}, {kC + 30, kC}, {kC + 22, kC + 6}}); }, white);
      break;
  }
}

}  // namespace

// The position in the list is the enhancement kind, and the number in the sprite name is the same.
std::vector<int> KyokaIcons() {
  std::vector<int> out;
  for (int k = 0; k < 9; ++k) {
    // `k` is captured by value, so each painter keeps its own kind whatever the loop does next.
    out.push_back(FindOrPaint("training/kyoka" + std::to_string(k), kIcon, kIcon,
                              [k](SpriteCanvas& c) { PaintKyokaGlyph(c, k); }));
  }
  return out;
}

std::vector<int> IconBacks() {
  // The list has one entry, and the icon builders read index 0 of it, so it must not become empty.
  // The sprite name is also written out in BuildHihouIcon.
  return {FindOrPaint("training/iconBack0", kIcon, kIcon, [](SpriteCanvas& c) {
    c.Fill([](Vec2 p) { return Circle(p, {kC, kC}, kC - 1); }, Vec4(0.95f, 0.85f, 0.55f, 1));
    // The inner disc is 4 pixels smaller in radius than the gold one under it, which leaves the
    // rim. Its colour goes by p.y / kIcon, lighter at the top and darker at the bottom.
    c.Fill(
        [](Vec2 p) {
          return Circle(p, {kC, kC}, kC - 5);
        },
        [](Vec2 p) { return Mix(Vec4(0.3f, 0.36f, 0.6f, 1), Vec4(0.14f, 0.16f, 0.32f, 1), p.y / kIcon); });
  })};
}

int NoticeMark() {
  // Has its own 48 pixel canvas, so its centre is 24 and not kC. The discs of radius 23 and 20
  // leave a white rim of 3; the bar ends at y 29 and the dot starts at 32, which parts the two.
  return FindOrPaint("training/notice", 48, 48, [](SpriteCanvas& c) {
    c.Fill([](Vec2 p) { return Circle(p, {24, 24}, 23); }, Vec4(1, 1, 1, 1));
    c.Fill([](Vec2 p) { return Circle(p, {24, 24}, 20); }, Vec4(0.92f, 0.2f, 0.18f, 1));
    c.Fill([](Vec2 p) { return RoundedBox(p, {24, 19}, {3.5f, 10}, 3); }, Vec4(1, 1, 1, 1));
    c.Fill([](Vec2 p) { return Circle(p, {24, 36}, 4); }, Vec4(1, 1, 1, 1));
  });
}

}  // namespace trainingcontent
