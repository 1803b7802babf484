/*
 * Paints the hero badges and the small icons in code. Each painter hands FindOrPaint a name, a
 * size and a function that lays fills over one another, so later fills cover earlier ones and
 * their order is part of the picture. The shape functions are negative inside and positive
 * outside: the maximum of two keeps their overlap, and the absolute value less a width makes a
 * ring. Y grows downwards, so "p.y - 58" keeps what is above 58. Polygons have to be convex, and
 * the ones here list their points clockwise on the screen.
 */
#include "content/frontend/FrontSprites.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"

namespace frontcontent {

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
using Canvas = uicontent::SpriteCanvas;

}  // namespace

// What each hero wears, as the hero models show it: tunic, skin, hair, and what is on the head.
struct FaceLook {
  Vec4 tunic, skin, hair;
  int hat;  // 0 spiky hair, 1 helmet with crest, 2 hood, 3 pointed hat, 4 horns, 5 crown
};
// The row is the hero's number. The title's hero takes its tunic from row 0 through HeroColour,
// but repeats that row's skin and hair in its own code.
const FaceLook kFaces[6] = {
    {{0.2f, 0.45f, 0.85f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.45f, 0.28f, 0.12f, 1}, 0},
    {{0.75f, 0.15f, 0.15f, 1}, {0.9f, 0.72f, 0.58f, 1}, {0.15f, 0.12f, 0.1f, 1}, 1},
    {{0.2f, 0.6f, 0.3f, 1}, {0.98f, 0.85f, 0.72f, 1}, {0.2f, 0.45f, 0.2f, 1}, 2},
    {{0.45f, 0.2f, 0.65f, 1}, {0.95f, 0.82f, 0.7f, 1}, {0.3f, 0.15f, 0.5f, 1}, 3},
    {{0.9f, 0.55f, 0.15f, 1}, {0.8f, 0.6f, 0.45f, 1}, {0.85f, 0.85f, 0.85f, 1}, 4},
    {{0.95f, 0.95f, 0.98f, 1}, {0.97f, 0.84f, 0.72f, 1}, {0.95f, 0.8f, 0.3f, 1}, 5},
};

// Numbers out of range take the nearest row: -1 gives hero 0 and 9 gives hero 5.
Vec4 HeroColour(int hero) { return kFaces[std::clamp(hero, 0, 5)].tunic; }

void RegisterFaces() {
  // The returned sprites are not kept; the pictures are found again by their names, face0 to
  // face5.
  for (int hero = 0; hero < 6; ++hero) {
    constexpr int kSize = 128;
    FindOrPaint("face" + std::to_string(hero), kSize, kSize, [&](Canvas& c) {
      const FaceLook& look = kFaces[hero];
      // A nearly white tunic would merge with the badge's white ring, so it is swapped for a blue
      // grey. Only the last row passes the test; the orange one fails it on green.
      const Vec4 colour = look.tunic.r > 0.9f && look.tunic.g > 0.9f ? Vec4(0.55f, 0.62f, 0.8f, 1) : look.tunic;
      const Vec4 skin = look.skin;
      const Vec4 hair = look.hair;
      const Vec4 ink(0.15f, 0.1f, 0.12f, 1);
      const Vec4 gold(1.0f, 0.8f, 0.25f, 1);
      // The badge: the hero's colour with a light ring.
      c.Fill([](Vec2 p) { return Circle(p, {64, 64}, 63); }, Vec4(1, 1, 1, 1));
      // Laid over the white disc of radius 63, this one of 59 leaves a ring 4 wide. The colour
      // darkens from top to bottom.
      c.Fill(
          [](Vec2 p) {
            return Circle(p, {64, 64}, 59);
          },
          [&](Vec2 p) { return Mix(colour, Darker(colour, 0.7f), p.y / kSize); });
      // The back of the hood must be painted before the face; the front of it follows after the
      // face, in the switch.
      if (look.hat == 2)  // the hood falls around the face
        c.Fill([](Vec2 p) { return Ellipse(p, {64, 70}, {42, 44}); }, Darker(look.tunic, 0.85f));
      c.Fill([](Vec2 p) { return Ellipse(p, {64, 72}, {32, 33}); }, skin);
      switch (look.hat) {
        case 0:  // spiky hair
          for (int i = 0; i < 5; ++i) {
            // The spikes are 22 wide but only 14 apart, so they overlap into one row. The cap of
            // hair painted next hides their feet at y 54.
            const float x = 36.0f + 14.0f * static_cast<float>(i);
            c.Fill([x](Vec2 p) { return Polygon(p, {{x - 10, 54}, {x + 2, 24}, {x + 12, 54}}); }, hair);
          }
          c.Fill([](Vec2 p) { return std::max(Ellipse(p, {64, 54}, {34, 20}), p.y - 58.0f); }, hair);
          break;
        case 1:  // helmet with a crest
          // The upper part of an ellipse, cut off at y 58. The rim that follows spans 52 to 60 and
          // covers the cut, and the crest rises above the dome.
          c.Fill(
              [](Vec2 p) {
                return std::max(Ellipse(p, {64, 58}, {37, 30}), p.y - 58.0f);
              },
              Vec4(0.78f, 0.8f, 0.86f, 1));
          c.Fill([](Vec2 p) { return RoundedBox(p, {64, 56}, {37, 4}, 2); }, Vec4(0.6f, 0.62f, 0.7f, 1));
          c.Fill([](Vec2 p) { return RoundedBox(p, {64, 26}, {5, 14}, 4); }, Vec4(0.85f, 0.2f, 0.2f, 1));
          break;
        case 2:  // hood with a fringe
          // Same colour as the back of the hood, so the two read as one piece around the face.
          c.Fill(
              [](Vec2 p) {
                return std::max(Ellipse(p, {64, 58}, {40, 34}), p.y - 54.0f);
              },
              Darker(look.tunic, 0.85f));
          c.Fill([](Vec2 p) { return std::max(Ellipse(p, {64, 60}, {28, 10}), p.y - 62.0f); }, hair);
          break;
        case 3:  // pointed hat with a wide brim
          c.Fill([](Vec2 p) { return std::max(Ellipse(p, {64, 58}, {32, 16}), p.y - 60.0f); }, hair);
          // The brim is painted after the cone, so that it hides the cone's straight foot at y 50.
          c.Fill([](Vec2 p) { return Polygon(p, {{38, 50}, {70, 6}, {90, 50}}); }, Darker(look.tunic, 0.8f));
          c.Fill([](Vec2 p) { return Ellipse(p, {64, 52}, {48, 8}); }, Darker(look.tunic, 0.65f));
          break;
        case 4:  // white hair and horns
          c.Fill([](Vec2 p) { return std::max(Ellipse(p, {64, 56}, {35, 24}), p.y - 60.0f); }, hair);
          c.Fill([](Vec2 p) { return Polygon(p, {{30, 44}, {22, 14}, {42, 38}}); }, Vec4(0.45f, 0.3f, 0.2f, 1));
          // The left horn mirrored about x 64, with its points listed in reverse so that they
          // still run clockwise.
          c.Fill([](Vec2 p) { return Polygon(p, {{86, 38}, {106, 14}, {98, 44}}); }, Vec4(0.45f, 0.3f, 0.2f, 1));
          break;
        // Serves hat 5, and would also take any number without a case of its own.
        default:  // golden hair and a crown
          c.Fill([](Vec2 p) { return std::max(Ellipse(p, {64, 56}, {35, 24}), p.y - 60.0f); }, hair);
          c.Fill([](Vec2 p) { return RoundedBox(p, {64, 40}, {22, 6}, 2); }, gold);
          // The feet of the three points lie at y 40, inside the band that spans 34 to 46, so no
          // gap shows between them.
          for (float x : {44.0f, 64.0f, 84.0f})
            c.Fill([x](Vec2 p) { return Polygon(p, {{x - 9, 40}, {x, 16}, {x + 9, 40}}); }, gold);
          c.Fill([](Vec2 p) { return Circle(p, {64, 36}, 4); }, Vec4(0.9f, 0.2f, 0.3f, 1));
          break;
      }
      // Eyes with a highlight, brows, cheeks and a smile.
      for (float x : {50.0f, 78.0f}) {
        c.Fill([x](Vec2 p) { return Ellipse(p, {x, 74}, {5.5f, 7.5f}); }, ink);
        c.Fill([x](Vec2 p) { return Circle(p, {x + 1.5f, 71}, 2.0f); }, Vec4(1, 1, 1, 1));
        c.Fill([x](Vec2 p) { return RoundedBox(p, {x, 62.0f}, {7, 1.6f}, 1.5f); }, hair);
        c.Fill(
            [x](Vec2 p) {
              // Each cheek moves 6 outwards from its eye, to x 44 on the left and 84 on the right.
              return Ellipse(p, {x + (x < 64 ? -6.0f : 6.0f), 86}, {6, 3.5f});
            },
            Vec4(1.0f, 0.55f, 0.55f, 0.5f));
      }
      // A ring of radius 8 about 3 thick, of which only the part below y 86 is kept, which leaves
      // the curve of a smile.
      c.Fill([](Vec2 p) { return std::max(std::abs(Circle(p, {64, 84}, 8)) - 1.6f, 86.0f - p.y); }, ink);
    });
  }
}

int CrystalIcon() {
  return FindOrPaint("front/crystal", 64, 64, [&](Canvas& c) {
    // The whole outline goes first in dark blue; the lighter facets on top stop short of it, so it
    // remains as an edge.
    c.Fill([](Vec2 p) { return Polygon(p, {{32, 4}, {56, 24}, {32, 60}, {8, 24}}); }, Vec4(0.2f, 0.55f, 0.95f, 1));
    c.Fill([](Vec2 p) { return Polygon(p, {{32, 8}, {50, 24}, {32, 24}}); }, Vec4(0.75f, 0.95f, 1.0f, 1));
    c.Fill([](Vec2 p) { return Polygon(p, {{32, 24}, {50, 24}, {32, 54}}); }, Vec4(0.35f, 0.75f, 1.0f, 1));
    c.Fill([](Vec2 p) { return Polygon(p, {{14, 24}, {32, 8}, {32, 24}}); }, Vec4(0.55f, 0.85f, 1.0f, 1));
  });
}

int KyokaIcon() {
  return FindOrPaint("front/kyoka", 64, 64, [&](Canvas& c) {
    std::vector<Vec2> hex;
    for (int i = 0; i < 6; ++i) {
      // The start at 30 degrees puts corners at the very top and bottom and leaves the sides
      // upright.
      const float a = 3.14159265f / 3.0f * static_cast<float>(i) + 3.14159265f / 6.0f;
      hex.push_back({32 + 28 * std::cos(a), 32 + 28 * std::sin(a)});
    }
    c.Fill([&](Vec2 p) { return Polygon(p, hex); }, Vec4(0.95f, 0.55f, 0.15f, 1));
    c.Fill([](Vec2 p) { return Circle(p, {32, 32}, 11); }, Vec4(1.0f, 0.85f, 0.45f, 1));
    c.Fill([](Vec2 p) { return Polygon(p, {{28, 14}, {36, 14}, {33, 32}, {31, 32}}); }, Vec4(1, 1, 1, 0.6f));
  });
}

int EggIcon() {
  return FindOrPaint("front/egg", 64, 64, [&](Canvas& c) {
    // The darker ellipse is 3 larger each way than the shell painted over it and shows as its
    // outline.
    c.Fill([](Vec2 p) { return Ellipse(p, {32, 35}, {20, 26}); }, Vec4(0.55f, 0.42f, 0.25f, 1));
    c.Fill([](Vec2 p) { return Ellipse(p, {32, 35}, {17, 23}); }, Vec4(0.98f, 0.94f, 0.82f, 1));
    for (Vec2 j : {Vec2(24, 34), Vec2(40, 30), Vec2(33, 46)})
      c.Fill([j](Vec2 p) { return Circle(p, j, 3.5f); }, Vec4(0.9f, 0.2f, 0.25f, 1));
    c.Fill([](Vec2 p) { return Ellipse(p, {26, 22}, {4, 7}); }, Vec4(1, 1, 1, 0.8f));
  });
}

int LockIcon() {
  return FindOrPaint("front/lock", 64, 64, [&](Canvas& c) {
    // The shackle is a ring from radius 9 to 17 cut off at y 30. The body painted next begins at
    // 27 and hides the cut.
    c.Fill(
        [](Vec2 p) {
          return std::max(std::abs(Circle(p, {32, 26}, 13)) - 4.0f, p.y - 30.0f);
        },
        Vec4(0.85f, 0.85f, 0.9f, 1));
    c.Fill([](Vec2 p) { return RoundedBox(p, {32, 42}, {19, 15}, 4); }, Vec4(0.95f, 0.75f, 0.25f, 1));
    c.Fill([](Vec2 p) { return Circle(p, {32, 40}, 4); }, Vec4(0.35f, 0.25f, 0.1f, 1));
    c.Fill([](Vec2 p) { return RoundedBox(p, {32, 47}, {1.8f, 5}, 1.5f); }, Vec4(0.35f, 0.25f, 0.1f, 1));
  });
}

int StarIcon() {
  return FindOrPaint("front/star", 48, 48, [&](Canvas& c) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
      // Starts at the top and goes round in steps of 36 degrees, with even points on the outer
      // radius and odd ones on the inner.
      const float a = -3.14159265f / 2 + 3.14159265f / 5 * static_cast<float>(i);
      const float r = i % 2 == 0 ? 22.0f : 9.0f;
      pts.push_back({24 + r * std::cos(a), 25 + r * std::sin(a)});
    }
    // A star is not convex: paint it as five triangles around a pentagon.
    std::vector<Vec2> inner;
    for (int i = 1; i < 10; i += 2) inner.push_back(pts[i]);
    const Vec4 gold(1.0f, 0.82f, 0.2f, 1);
    c.Fill([&](Vec2 p) { return Polygon(p, inner); }, gold);
    // Each outer point makes a triangle with the inner points beside it. For i = 0 the modulo
    // wraps round to point 9; i + 1 never passes 9, so it needs none.
    for (int i = 0; i < 10; i += 2)
      c.Fill([&, i](Vec2 p) { return Polygon(p, {pts[(i + 9) % 10], pts[i], pts[i + 1]}); }, gold);
  });
}

int EnergyIcon() {
  return FindOrPaint("front/energy", 64, 64, [&](Canvas& c) {
    c.Fill([](Vec2 p) { return Circle(p, {32, 32}, 28); }, Vec4(0.12f, 0.45f, 0.85f, 1));
    c.Fill([](Vec2 p) { return Circle(p, {32, 32}, 24); }, Vec4(0.3f, 0.7f, 1.0f, 1));
    // A lightning bolt in two convex halves.
    const Vec4 bolt(1.0f, 0.92f, 0.35f, 1);
    // The halves overlap between y 30 and 34, so no seam shows across the bolt.
    c.Fill([](Vec2 p) { return Polygon(p, {{38, 6}, {33, 34}, {18, 34}}); }, bolt);
    c.Fill([](Vec2 p) { return Polygon(p, {{30, 30}, {46, 30}, {26, 58}}); }, bolt);
    c.Fill([](Vec2 p) { return Circle(p, {24, 22}, 5); }, Vec4(1, 1, 1, 0.35f));
  });
}

int ArrowIcon(int step, int steps) {
  // Both numbers are in the name, so each direction gets a picture of its own.
  const std::string name = "front/arrow" + std::to_string(step) + "_" + std::to_string(steps);
  // At least one step is assumed, so steps of 0 does not divide by zero. Step 2 of 8 is a quarter
  // turn and points the arrow to the right.
  const float a = 6.2831853f * static_cast<float>(step) / static_cast<float>(std::max(steps, 1));
  // Turns a point of the upright arrow about the picture's centre, clockwise on the screen.
  auto turn = [a](Vec2 q) {
    const Vec2 d = q - Vec2(32, 32);
    return Vec2(32, 32) + Vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
  };
  auto shape = [&](std::vector<Vec2> pts) {
    for (Vec2& q : pts) q = turn(q);
    return pts;
  };
  // The dark outline shapes come first and the smaller bright ones go on top. Their corners stay
  // within 31 of the centre, so the arrow fits the 64 wide picture at any angle.
  const auto headOut = shape({{32, 2}, {60, 34}, {4, 34}});
  const auto stemOut = shape({{20, 30}, {44, 30}, {44, 60}, {20, 60}});
  const auto head = shape({{32, 8}, {53, 31}, {11, 31}});
  const auto stem = shape({{24, 30}, {40, 30}, {40, 56}, {24, 56}});
  return FindOrPaint(name, 64, 64, [&](Canvas& c) {
    const Vec4 edge(0.25f, 0.02f, 0.02f, 1);
    const Vec4 face(1.0f, 0.3f, 0.2f, 1);
    c.Fill([&](Vec2 p) { return Polygon(p, headOut); }, edge);
    c.Fill([&](Vec2 p) { return Polygon(p, stemOut); }, edge);
    c.Fill([&](Vec2 p) { return Polygon(p, head); }, face);
    c.Fill([&](Vec2 p) { return Polygon(p, stem); }, face);
  });
}

int CheckIcon() {
  return FindOrPaint("front/check", 48, 48, [&](Canvas& c) {
    const Vec4 gold(1.0f, 0.82f, 0.2f, 1);
    // The short stroke and the long one lean opposite ways and meet at the bottom to form the
    // tick.
    c.Fill([](Vec2 p) { return uicontent::TurnedBox(p, {17, 30}, {4.5f, 11}, -45, 2); }, gold);
    c.Fill([](Vec2 p) { return uicontent::TurnedBox(p, {29, 23}, {4.5f, 19}, 38, 2); }, gold);
  });
}

int VideoIcon() {
  return FindOrPaint("front/video", 64, 64, [&](Canvas& c) {
    c.Fill([](Vec2 p) { return RoundedBox(p, {32, 32}, {28, 21}, 7); }, Vec4(0.18f, 0.42f, 0.85f, 1));
    c.Fill([](Vec2 p) { return RoundedBox(p, {32, 32}, {24, 17}, 5); }, Vec4(0.35f, 0.65f, 1.0f, 1));
    c.Fill([](Vec2 p) { return Polygon(p, {{25, 20}, {44, 32}, {25, 44}}); }, Vec4(1, 1, 1, 1));
  });
}

int CalendarIcon() {
  return FindOrPaint("front/calendar", 64, 64, [&](Canvas& c) {
    c.Fill([](Vec2 p) { return RoundedBox(p, {32, 36}, {26, 24}, 6); }, Vec4(0.95f, 0.95f, 0.98f, 1));
    // The page's own shape cut at y 24, so the red strip keeps the rounded upper corners.
    c.Fill(
        [](Vec2 p) {
          return std::max(RoundedBox(p, {32, 36}, {26, 24}, 6), p.y - 24.0f);
        },
        Vec4(0.9f, 0.3f, 0.3f, 1));
    for (float x : {20.0f, 44.0f})
      c.Fill([x](Vec2 p) { return RoundedBox(p, {x, 12}, {3, 7}, 2); }, Vec4(0.45f, 0.45f, 0.55f, 1));
    for (int i = 0; i < 6; ++i) {
      // Three columns and two rows of days, the row given by the integer division. The cell with i
      // = 4, at 32 and 46, is the highlighted day.
      const Vec2 cell{18.0f + 14.0f * static_cast<float>(i % 3), 34.0f + 12.0f * static_cast<float>(i / 3)};
      c.Fill(
          [cell](Vec2 p) {
            return RoundedBox(p, cell, {4, 3.5f}, 1);
          },
          i == 4 ? Vec4(1.0f, 0.7f, 0.15f, 1) : Vec4(0.7f, 0.72f, 0.8f, 1));
    }
  });
}

}  // namespace frontcontent
