/*
 * Paints pictures on the CPU by taking a signed distance at the centre of each pixel and blending
 * the shade in by how much of that pixel the shape covers. The shape functions supply those
 * distances, and Fill turns them into soft edges. Fills build up in call order as float colours,
 * and Register converts the result to bytes for the sprite store.
 */
#include "content/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Sprites.h"

namespace uicontent {

using engine::Vec2;
using engine::Vec4;

void SpriteCanvas::Fill(const std::function<float(Vec2)>& sdf, const std::function<Vec4(Vec2)>& shade) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Distance 0 covers half the pixel, -0.5 or less all of it, 0.5 or more none, so a distance
      // must be in pixels for the edge to stay one pixel wide.
      const float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      Vec4 c = shade(p);
      c.a *= cover;
      Vec4& d = px_[static_cast<size_t>(y) * w_ + x];
      // Colours are weighted by alpha, then divided by the combined alpha: white at 0.5 over
      // opaque black gives alpha 1 and grey 0.5.
      const float a = c.a + d.a * (1.0f - c.a);
      if (a <= 0.0f) continue;
      const engine::Vec3 rgb = (engine::Vec3(c) * c.a + engine::Vec3(d) * d.a * (1.0f - c.a)) / a;
      d = Vec4(rgb, a);
    }
}

int SpriteCanvas::Register(const std::string& name) const {
  std::vector<uint8_t> rgba(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i)
    for (int k = 0; k < 4; ++k)
      rgba[i * 4 + k] = static_cast<uint8_t>(std::clamp(px_[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);  // rounded
  return engine::ui::Sprites::Register(name, w_, h_, std::move(rgba));
}

int FindOrPaint(const std::string& name, int width, int height, const std::function<void(SpriteCanvas&)>& paint) {
  // An id of 0 means not found. For a known name the size and `paint` are ignored.
  if (int id = engine::ui::Sprites::Find(name)) return id;
  SpriteCanvas c(width, height);
  paint(c);
  return c.Register(name);
}

SpriteCanvas SpriteCanvas::WidenedTo(int width, int edge) const {
  SpriteCanvas out(width, h_);
  for (int y = 0; y < h_; ++y) {
    const engine::Vec4* row = &px_[static_cast<size_t>(y) * w_];
    engine::Vec4* dst = &out.px_[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) {
      // With w_ 49, edge 24 and width 200, x 0..23 keep their column, 24..175 read column 24 and
      // 176..199 read 25..48.
      const int from = x < edge ? x : x >= width - edge ? w_ - (width - x) : std::min(edge, w_ - 1);
      dst[x] = row[from];
    }
  }
  return out;
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float r) {
  // The rounding stays within `half`: a larger r trims the corners and leaves the sides in place.
  const Vec2 q = glm::abs(p - centre) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  // Clamping t to the segment makes the ends round; a and b must differ, as their squared distance
  // is the divisor.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

float Ellipse(Vec2 p, Vec2 c, Vec2 r) {
  // Scaled circle: close enough to a distance for soft edges of small shapes.
  const Vec2 q = (p - c) / r;
  return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = -1e9f;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vec2 a = v[i], b = v[(i + 1) % v.size()];
    const Vec2 e = glm::normalize(b - a);
    const Vec2 n(e.y, -e.x);  // outward for a clockwise turn on screen
    // The edge line that p lies farthest outside of decides, so p is inside only when it is behind
    // all of them.
    d = std::max(d, glm::dot(p - a, n));
  }
  return d;
}

float TurnedBox(Vec2 p, Vec2 centre, Vec2 half, float degrees, float r) {
  const float a = glm::radians(degrees);
  const Vec2 d = p - centre;
  // Turns the point back instead of the box; positive degrees turn the box clockwise on screen.
  const Vec2 local(d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a));
  return RoundedBox(local, Vec2(0.0f), half, r);
}

Vec4 Mix(Vec4 a, Vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
Vec4 Darker(Vec4 c, float f) { return Vec4(engine::Vec3(c) * f, c.a); }

}  // namespace uicontent
