// Shapes and parts of the pictures painted in code (treasures, enemies): signed distances that
// combine, and parts laid with a dark outline and lit from the top left.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "content/ui/SpritePainter.h"

namespace uicontent::shapes {

using Sdf = std::function<float(engine::Vec2)>;

inline const engine::Vec4 kOutline(0.1f, 0.08f, 0.15f, 1);

inline Sdf Circ(engine::Vec2 c, float r) {
  return [=](engine::Vec2 p) { return Circle(p, c, r); };
}
inline Sdf Ell(engine::Vec2 c, engine::Vec2 r) {
  return [=](engine::Vec2 p) { return Ellipse(p, c, r); };
}
inline Sdf Poly(std::vector<engine::Vec2> v) {
  return [v = std::move(v)](engine::Vec2 p) { return Polygon(p, v); };
}
inline Sdf Box(engine::Vec2 c, engine::Vec2 half, float degrees = 0.0f, float r = 0.0f) {
  return [=](engine::Vec2 p) { return TurnedBox(p, c, half, degrees, r); };
}
inline Sdf Seg(engine::Vec2 a, engine::Vec2 b, float r) {
  return [=](engine::Vec2 p) { return SegmentDistance(p, a, b) - r; };
}
inline Sdf Ring(engine::Vec2 c, float r, float w) {
  return [=](engine::Vec2 p) { return std::fabs(Circle(p, c, r)) - w; };
}
inline Sdf Union(Sdf a, Sdf b) {
  return [=](engine::Vec2 p) { return std::min(a(p), b(p)); };
}
inline Sdf Cut(Sdf a, Sdf b) {
  return [=](engine::Vec2 p) { return std::max(a(p), -b(p)); };
}
// A part with a dark outline, then its colour (or shading).
inline void Part(SpriteCanvas& c, const Sdf& f, const std::function<engine::Vec4(engine::Vec2)>& shade) {
  c.Fill([&](engine::Vec2 p) { return f(p) - 2.5f; }, kOutline);
  c.Fill(f, shade);
}
inline void Part(SpriteCanvas& c, const Sdf& f, engine::Vec4 colour) {
  Part(c, f, [colour](engine::Vec2) { return colour; });
}
// Lit from the top left: lighter above, darker below.
inline std::function<engine::Vec4(engine::Vec2)> Lit(engine::Vec4 colour, float top, float bottom) {
  return [=](engine::Vec2 p) {
    return Mix(Mix(colour, engine::Vec4(1, 1, 1, 1), 0.35f), Darker(colour, 0.7f), (p.y - top) / (bottom - top));
  };
}

}  // namespace uicontent::shapes
