/*
 * Paints the treasures' icons from signed-distance shapes and hands back their sprite ids. Small
 * builders turn geometry into distance functions that can be joined or cut, and Part lays a shape
 * down as a dark silhouette with its colour on top. One switch picks the recipe for a treasure
 * number; later fills cover earlier ones, so the order of calls in a recipe is its stacking order.
 * Registration goes through the numbers with FindOrPaint, so a picture already registered under
 * its name is not painted again.
 */
#include "content/ui/TreasurePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "content/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"

namespace uicontent {

namespace {

using engine::Vec2;
using engine::Vec4;

// The switch in PaintTreasure has cases 0..20 and leaves 21 to its default. A further treasure
// needs both a higher count here and its own case, or it gets the pickaxe.
constexpr int kTreasures = 22;
// The coordinates in PaintTreasure are pixels on a canvas of this side. Changing it does not scale
// the drawings: a smaller canvas crops them and a larger one leaves an empty margin.
constexpr int kIcon = 96;

using Sdf = std::function<float(Vec2)>;

const Vec4 kOutline(0.1f, 0.08f, 0.15f, 1);
const Vec4 kGoldC(0.98f, 0.8f, 0.25f, 1);
const Vec4 kSteel(0.78f, 0.82f, 0.9f, 1);
const Vec4 kWood(0.55f, 0.35f, 0.18f, 1);

// The builders capture their arguments by value, so a returned shape stays valid after the call
// and can be nested in another one.
Sdf Circ(Vec2 c, float r) {
  return [=](Vec2 p) { return Circle(p, c, r); };
}
Sdf Ell(Vec2 c, Vec2 r) {
  return [=](Vec2 p) { return Ellipse(p, c, r); };
}
// The points must go clockwise on screen around a convex outline, as Polygon takes the inside to
// be behind every edge.
Sdf Poly(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) { return Polygon(p, v); };
}
// `half` already includes the corner radius r, so a rounded box is no bigger than a
// square-cornered one.
Sdf Box(Vec2 c, Vec2 half, float degrees = 0.0f, float r = 0.0f) {
  return [=](Vec2 p) { return TurnedBox(p, c, half, degrees, r); };
}
// r is half the stroke's thickness and the ends are round, so the stroke reaches r pixels beyond
// both a and b.
Sdf Seg(Vec2 a, Vec2 b, float r) {
  return [=](Vec2 p) { return SegmentDistance(p, a, b) - r; };
}
// w is half the band's width: r 20 with w 4.5 covers the radii from 15.5 to 24.5.
Sdf Ring(Vec2 c, float r, float w) {
  return [=](Vec2 p) { return std::fabs(Circle(p, c, r)) - w; };
}
// The smaller distance wins, so a point is inside when it is inside either shape.
Sdf Union(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
// Negating b swaps its inside and outside. A point with a = -3 and b = -1 gives max(-3, 1) = 1, so
// it is cut away.
Sdf Cut(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
// A part with a dark outline, then its colour (or shading).
void Part(SpriteCanvas& c, const Sdf& f, const std::function<Vec4(Vec2)>& shade) {
  // Subtracting 2.5 grows the shape by about that many pixels. This fill also darkens the
  // interior, so it has to come before the colour, and a translucent shade would let it show
  // through.
  c.Fill([&](Vec2 p) { return f(p) - 2.5f; }, kOutline);
  c.Fill(f, shade);
}
void Part(SpriteCanvas& c, const Sdf& f, Vec4 colour) {
  Part(c, f, [colour](Vec2) { return colour; });
}
// Lit from the top left: lighter above, darker below.
std::function<Vec4(Vec2)> Lit(Vec4 colour, float top, float bottom) {
  // `top` and `bottom` are canvas heights in pixels and must differ, as their difference is the
  // divisor. With 14 and 80, y 47 gives (47 - 14) / 66 = 0.5, midway between the light and dark
  // tones; Mix clamps heights beyond the two.
  return [=](Vec2 p) {
    return Mix(Mix(colour, Vec4(1, 1, 1, 1), 0.35f), Darker(colour, 0.7f), (p.y - top) / (bottom - top));
  };
}

// Each treasure drawn as what its name says.
void PaintTreasure(SpriteCanvas& c, int n) {
  switch (n) {
    case 0:  // the phoenix's feather
      Part(c, Box({50, 44}, {11, 32}, 32, 10), Lit({1.0f, 0.45f, 0.15f, 1}, 14, 80));
      c.Fill(Box({50, 40}, {5, 24}, 32, 4), Vec4(1.0f, 0.85f, 0.3f, 1));
      Part(c, Seg({30, 84}, {64, 18}, 2), Vec4(0.95f, 0.9f, 0.75f, 1));
      break;
    case 1:  // the ring of blazing fire
      Part(c, Ring({48, 62}, 20, 4.5f), kGoldC);
      Part(c, Poly({{48, 8}, {62, 30}, {58, 42}, {38, 42}, {34, 28}}), Vec4(0.95f, 0.3f, 0.1f, 1));
      c.Fill(Poly({{48, 20}, {55, 34}, {52, 40}, {44, 40}, {41, 33}}), Vec4(1.0f, 0.85f, 0.3f, 1));
      break;
    case 2:  // the dagger of pursuit
      Part(c, Poly({{48, 6}, {56, 20}, {53, 60}, {43, 60}, {40, 20}}), Lit(kSteel, 6, 60));
      // The guard spans y 59..67 and comes after the blade, so it hides the blade's lower end at y
      // 60.
      Part(c, Box({48, 63}, {17, 4}, 0, 2), kGoldC);
      Part(c, Box({48, 76}, {4, 9}), kWood);
      Part(c, Circ({48, 89}, 4.5f), kGoldC);
      break;
    case 3:  // the orb of frost
      Part(c, Poly({{30, 82}, {66, 82}, {58, 68}, {38, 68}}), Vec4(0.45f, 0.4f, 0.55f, 1));
      Part(c, Circ({48, 42}, 26), Lit({0.55f, 0.85f, 1.0f, 1}, 16, 68));
      c.Fill(Poly({{48, 26}, {52, 40}, {64, 42}, {52, 46}, {48, 58}, {44, 46}, {32, 42}, {44, 40}}),
             Vec4(1, 1, 1, 0.85f));
      break;
    case 4:  // the viper's fang
      Part(c, Poly({{32, 12}, {64, 12}, {56, 42}, {46, 84}, {40, 44}}), Lit({0.97f, 0.95f, 0.85f, 1}, 12, 84));
      Part(c, Circ({62, 78}, 7), Vec4(0.45f, 0.9f, 0.25f, 1));
      Part(c, Poly({{62, 62}, {67, 74}, {57, 74}}), Vec4(0.45f, 0.9f, 0.25f, 1));
      break;
    case 5:  // the armour of thorns
      for (const Vec2 t : {Vec2(20, 30), Vec2(76, 30), Vec2(22, 58), Vec2(74, 58), Vec2(48, 86)})
        Part(c, Poly({t + Vec2(-6, 0), t + Vec2(6, 0), t + (t - Vec2(48, 50)) * 0.35f}), Vec4(0.35f, 0.55f, 0.2f, 1));
      Part(c, Poly({{22, 22}, {38, 14}, {48, 22}, {58, 14}, {74, 22}, {70, 80}, {26, 80}}), Lit(kSteel, 14, 80));
      c.Fill(Seg({48, 26}, {48, 74}, 1.5f), Darker(kSteel, 0.6f));
      break;
    case 6:  // the vampire's necklace
      // The box reaches from y -4 to 40 and removes the upper part of the ring, so only the lower
      // arc is left as the chain.
      Part(c, Cut(Ring({48, 34}, 26, 2.5f), Box({48, 18}, {40, 22})), kGoldC);
      Part(c, Poly({{48, 52}, {62, 70}, {48, 90}, {34, 70}}), Lit({0.85f, 0.05f, 0.15f, 1}, 52, 90));
      break;
    case 7:  // the cup of life
      Part(c, Ell({48, 82}, {20, 6}), kGoldC);
      Part(c, Box({48, 62}, {4, 14}), kGoldC);
      Part(c, Poly({{22, 14}, {74, 14}, {66, 44}, {30, 44}}), Lit(kGoldC, 14, 48));
      c.Fill(Ell({48, 16}, {24, 4}), Vec4(0.3f, 0.85f, 0.4f, 1));
      break;
    case 8:  // the healing war banner
      Part(c, Seg({26, 8}, {26, 90}, 3), kWood);
      Part(c, Poly({{29, 12}, {80, 18}, {70, 32}, {80, 46}, {29, 50}}), Lit({0.25f, 0.75f, 0.35f, 1}, 12, 50));
      // Two crossed bars joined into one white cross, filled without an outline of its own.
      c.Fill(Union(Box({48, 31}, {3, 11}), Box({48, 31}, {11, 3})), Vec4(1, 1, 1, 1));
      break;
    case 9:  // the blasting powder: a keg with a burning fuse
      Part(c, Box({46, 58}, {22, 27}, 0, 9), Lit(kWood, 30, 86));
      c.Fill(Box({46, 46}, {22, 3}), Darker(kWood, 0.5f));
      c.Fill(Box({46, 70}, {22, 3}), Darker(kWood, 0.5f));
      Part(c, Seg({58, 30}, {68, 14}, 2), Vec4(0.2f, 0.2f, 0.2f, 1));
      c.Fill(Poly({{70, 2}, {76, 12}, {70, 20}, {64, 12}}), Vec4(1.0f, 0.8f, 0.2f, 1));
      break;
    case 10:  // the hammer of strength
      // The turn of -35 degrees carries the handle's upper end to about (36, 32), next to the
      // head's centre. The head is painted afterwards and covers it.
      Part(c, Box({54, 58}, {4, 32}, -35), kWood);
      Part(c, Box({36, 30}, {22, 12}, -35, 3), Lit({0.6f, 0.62f, 0.68f, 1}, 14, 48));
      break;
    case 11:  // the steel crest
      Part(c, Poly({{20, 14}, {76, 14}, {74, 50}, {48, 88}, {22, 50}}), Lit(kSteel, 14, 88));
      c.Fill(Poly({{48, 26}, {64, 44}, {48, 70}, {32, 44}}), Vec4(0.3f, 0.4f, 0.7f, 1));
      c.Fill(Circ({48, 46}, 6), Vec4(0.7f, 0.8f, 1.0f, 1));
      break;
    case 12:  // the blade of the gale: a crescent of wind
      // The second circle lies up and to the left of the first, so cutting it out leaves a
      // crescent that is thickest at the lower right.
      Part(c, Cut(Circ({44, 48}, 34), Circ({30, 40}, 30)), Lit({0.6f, 0.95f, 0.95f, 1}, 14, 82));
      c.Fill(Seg({14, 30}, {34, 24}, 1.8f), Vec4(1, 1, 1, 0.8f));
      c.Fill(Seg({10, 46}, {28, 44}, 1.8f), Vec4(1, 1, 1, 0.8f));
      break;
    case 13:  // the scroll of sword waves
      Part(c, Box({48, 48}, {24, 22}), Vec4(0.96f, 0.9f, 0.72f, 1));
      for (float y : {36.0f, 46.0f, 56.0f}) c.Fill(Seg({36, y}, {60, y}, 1.5f), Vec4(0.45f, 0.35f, 0.3f, 1));
      // The rolled ends come after the page and its lines, so they overlap the page's side edges
      // at x 24 and 72.
      Part(c, Ell({22, 48}, {7, 26}), Lit({0.8f, 0.6f, 0.35f, 1}, 22, 74));
      Part(c, Ell({74, 48}, {7, 26}), Lit({0.8f, 0.6f, 0.35f, 1}, 22, 74));
      break;
    case 14:  // the thunder god's bracelet
      Part(
          c,
          [](Vec2 p) {
            // An elliptical band around the outline. Ellipse scales by the smaller radius, 18, so
            // the band reaches 5 pixels to either side at the top and bottom but about 5 * 32 / 18
            // = 8.9 at the left and right.
            return std::fabs(Ellipse(p, {48, 60}, {32, 18})) - 5;
          },
          kGoldC);
      // The bolt: three strokes in a zigzag (the polygon painter fills convex shapes).
      Part(c, Union(Union(Seg({60, 6}, {40, 44}, 4.5f), Seg({40, 44}, {58, 42}, 4.5f)), Seg({58, 42}, {40, 86}, 4.5f)),
           Vec4(1.0f, 0.9f, 0.2f, 1));
      break;
    case 15:  // the charm of rising again: a paper talisman
      Part(c, Seg({48, 6}, {48, 22}, 1.5f), Vec4(0.85f, 0.2f, 0.2f, 1));
      Part(c, Box({48, 54}, {17, 32}), Vec4(0.98f, 0.95f, 0.85f, 1));
      c.Fill(Ring({48, 44}, 9, 2.5f), Vec4(0.85f, 0.15f, 0.15f, 1));
      c.Fill(Seg({40, 66}, {56, 66}, 1.5f), Vec4(0.85f, 0.15f, 0.15f, 1));
      c.Fill(Seg({40, 74}, {56, 74}, 1.5f), Vec4(0.85f, 0.15f, 0.15f, 1));
      break;
    case 16:  // the hourglass that stops time
      Part(c, Poly({{30, 18}, {66, 18}, {51, 48}, {66, 78}, {30, 78}, {45, 48}}), Vec4(0.8f, 0.92f, 1.0f, 0.9f));
      c.Fill(Poly({{36, 24}, {60, 24}, {50, 42}, {46, 42}}), Vec4(0.95f, 0.8f, 0.45f, 1));
      c.Fill(Poly({{34, 76}, {62, 76}, {48, 60}}), Vec4(0.95f, 0.8f, 0.45f, 1));
      Part(c, Box({48, 14}, {24, 4}, 0, 2), kWood);
      Part(c, Box({48, 82}, {24, 4}, 0, 2), kWood);
      break;
    case 17:  // the bag of gold
      // Sack and neck are joined before Part so that one outline runs around both, with no dark
      // seam where they meet.
      Part(c, Union(Circ({48, 62}, 26), Poly({{38, 28}, {58, 28}, {62, 40}, {34, 40}})),
           Lit({0.8f, 0.6f, 0.3f, 1}, 28, 88));
      c.Fill(Box({48, 38}, {13, 3}), Darker(kWood, 0.6f));
      Part(c, Circ({70, 78}, 10), kGoldC);
      c.Fill(Ring({70, 78}, 6, 1.2f), Darker(kGoldC, 0.7f));
      break;
    case 18:  // the berserker's mask
      Part(c, Poly({{24, 24}, {18, 6}, {36, 20}}), Vec4(0.95f, 0.9f, 0.8f, 1));
      Part(c, Poly({{72, 24}, {78, 6}, {60, 20}}), Vec4(0.95f, 0.9f, 0.8f, 1));
      Part(c, Ell({48, 52}, {28, 32}), Lit({0.85f, 0.15f, 0.1f, 1}, 20, 84));
      c.Fill(Ell({36, 46}, {8, 5}), kOutline);
      c.Fill(Ell({60, 46}, {8, 5}), kOutline);
      c.Fill(Box({48, 70}, {12, 3}), kOutline);
      break;
    case 19:  // the guardian's crystal
      Part(c, Poly({{26, 40}, {34, 54}, {32, 84}, {22, 84}, {18, 54}}), Lit({0.5f, 0.9f, 1.0f, 1}, 40, 84));
      Part(c, Poly({{70, 36}, {78, 52}, {74, 84}, {64, 84}, {62, 52}}), Lit({0.5f, 0.9f, 1.0f, 1}, 36, 84));
      // Painted last so that the tall middle crystal stands in front of the two side ones.
      Part(c, Poly({{48, 6}, {62, 32}, {56, 86}, {40, 86}, {34, 32}}), Lit({0.6f, 0.95f, 1.0f, 1}, 6, 86));
      break;
    case 20:  // the incense of meditation: a burner and its smoke
      // The puffs are centred at (43, 36), (53, 24) and (43, 12), swaying left and right as they
      // rise.
      for (int i = 0; i < 3; ++i)
        c.Fill(Ring({48.0f + (i % 2 == 0 ? -5.0f : 5.0f), 36.0f - static_cast<float>(i) * 12.0f}, 6, 1.8f),
               Vec4(0.85f, 0.85f, 0.95f, 0.8f));
      Part(c, Seg({48, 44}, {48, 62}, 1.8f), kWood);
      Part(c, Poly({{24, 62}, {72, 62}, {64, 84}, {32, 84}}), Lit({0.75f, 0.5f, 0.25f, 1}, 62, 84));
      break;
    default:  // the miner's pickaxe
      Part(c, Box({50, 58}, {4, 34}, 28), kWood);
      Part(
          c,
          [](Vec2 p) {
            // A band 5 pixels to either side of a circle of radius 46, kept only above y 36. The
            // circle's top is at y 26, so what remains is a shallow arc for the pick's head.
            return std::max(std::fabs(Circle(p, {50, 72}, 46)) - 5, p.y - 36);
          },
          Lit({0.6f, 0.62f, 0.68f, 1}, 20, 36));
      break;
  }
}

}  // namespace

// This name is the key FindOrPaint looks up, so a picture asked for by name elsewhere has to use
// the same spelling, such as "hihou7".
std::string TreasurePictureName(int n) { return "hihou" + std::to_string(n); }

// The index in the result is the treasure number. Calling it again finds the registered names and
// collects their ids without painting.
std::vector<int> RegisterTreasurePictures() {
  std::vector<int> out;
  for (int n = 0; n < kTreasures; ++n) {
    out.push_back(FindOrPaint(TreasurePictureName(n), kIcon, kIcon, [n](SpriteCanvas& c) { PaintTreasure(c, n); }));
  }
  return out;
}

}  // namespace uicontent
