// Pictures painted in code: straight RGBA in floats, shapes given as signed distances (negative
// inside) so that their edges come out smooth; registered with the UI's sprites by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace uicontent {

class SpriteCanvas {
 public:
  SpriteCanvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, engine::Vec4(0.0f)) {}

  // Paints where `sdf` is inside, with a one-pixel soft edge; `shade` may vary the colour.
  void Fill(const std::function<float(engine::Vec2)>& sdf, const std::function<engine::Vec4(engine::Vec2)>& shade);
  void Fill(const std::function<float(engine::Vec2)>& sdf, engine::Vec4 color) {
    Fill(sdf, [color](engine::Vec2) { return color; });
  }
  // Registers (or replaces) the picture under `name`; returns its sprite id.
  int Register(const std::string& name) const;
  // The picture widened to `width`: its left and right `edge` columns kept, the column after the
  // left edge repeated between them. A picture whose middle is the same across (a panel, a button)
  // is painted narrow and widened, at a fraction of the cost.
  SpriteCanvas WidenedTo(int width, int edge) const;

 private:
  int w_, h_;
  std::vector<engine::Vec4> px_;
};

float RoundedBox(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float r);
float Circle(engine::Vec2 p, engine::Vec2 c, float r);
float Ellipse(engine::Vec2 p, engine::Vec2 c, engine::Vec2 r);
// Convex polygon given clockwise in screen space (y down).
float Polygon(engine::Vec2 p, const std::vector<engine::Vec2>& v);
// A box of half size `half` turned by `degrees` about its centre.
float TurnedBox(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float degrees, float r = 0.0f);
engine::Vec4 Mix(engine::Vec4 a, engine::Vec4 b, float t);
engine::Vec4 Darker(engine::Vec4 c, float f);

}  // namespace uicontent
