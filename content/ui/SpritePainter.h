// Pictures painted in code, the one painter of every screen: straight RGBA in floats, shapes given as
// signed distances (negative inside) so that their edges come out smooth; registered with the UI's
// sprites by name.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace uicontent {

// The side of the square pictures of the battle's buttons and weapons.
constexpr int kSpriteSize = 128;

class SpriteCanvas {
 public:
  SpriteCanvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, engine::Vec4(0.0f)) {}
  SpriteCanvas() : SpriteCanvas(kSpriteSize, kSpriteSize) {}

  // Paints where `sdf` is inside, with a one-pixel soft edge; `shade` may vary the colour.
  void Fill(const std::function<float(engine::Vec2)>& sdf, const std::function<engine::Vec4(engine::Vec2)>& shade);
  void Fill(const std::function<float(engine::Vec2)>& sdf, engine::Vec4 color) {
    Fill(sdf, [color](engine::Vec2) { return color; });
  }
  // Lays `colourAt` (a colour whose alpha is its coverage, from the pixel's centre) over every
  // pixel, each one kept to 8 bits a channel as it is laid: one pass paints a whole picture.
  template <class F>
  void Paint(F colourAt) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const engine::Vec4 c = colourAt(engine::Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        if (c.a > 0.0f) Lay(px_[static_cast<size_t>(y) * w_ + x], c);
      }
  }
  // Registers (or replaces) the picture under `name`; returns its sprite id.
  int Register(const std::string& name) const;
  // The picture widened to `width`: its left and right `edge` columns kept, the column after the
  // left edge repeated between them. A picture whose middle is the same across (a panel, a button)
  // is painted narrow and widened, at a fraction of the cost.
  SpriteCanvas WidenedTo(int width, int edge) const;

 private:
  static void Lay(engine::Vec4& d, engine::Vec4 c) {
    auto byte = [](float v) {
      return static_cast<float>(static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f)) / 255.0f;
    };
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    const float out = a + d.a * (1.0f - a);
    for (int k = 0; k < 3; ++k) d[k] = byte(out > 0 ? (c[k] * a + d[k] * d.a * (1.0f - a)) / out : 0.0f);
    d.a = byte(out);
  }
  int w_, h_;
  std::vector<engine::Vec4> px_;
};

// The picture registered under `name`; the first time it is asked for, `paint` paints it on a
// `width` x `height` canvas and it is registered. Every picture of the screens is made this way,
// once per process.
int FindOrPaint(const std::string& name, int width, int height, const std::function<void(SpriteCanvas&)>& paint);

float RoundedBox(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float r);
float Circle(engine::Vec2 p, engine::Vec2 c, float r);
float Ellipse(engine::Vec2 p, engine::Vec2 c, engine::Vec2 r);
// Convex polygon given clockwise in screen space (y down).
float Polygon(engine::Vec2 p, const std::vector<engine::Vec2>& v);
// A box of half size `half` turned by `degrees` about its centre.
float TurnedBox(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float degrees, float r = 0.0f);
engine::Vec4 Mix(engine::Vec4 a, engine::Vec4 b, float t);
// Coverage of a shape edge at signed distance `d` (negative inside), antialiased over a pixel.
inline float Inside(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b);
inline engine::Vec4 WithAlpha(engine::Vec4 c, float a) { return {c.r, c.g, c.b, c.a * a}; }
engine::Vec4 Darker(engine::Vec4 c, float f);

}  // namespace uicontent
