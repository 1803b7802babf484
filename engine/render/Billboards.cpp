/*
 * Builds ribbons and sprites as indexed triangles appended to a caller's buffer. Each append
 * numbers its indices from the current vertex count, so shapes can follow one another in one
 * buffer.
 */
#include "engine/render/Billboards.h"

namespace engine::render {

void BillboardBuffer::AddQuad(const BillboardVertex& a, const BillboardVertex& b, const BillboardVertex& c,
                              const BillboardVertex& d) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // Two triangles share the diagonal a-c; with 4 vertices already stored the indices are 4, 5, 6
  // and 4, 6, 7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AppendRibbon(BillboardBuffer& out, std::span<const Vec3> points, std::span<const float> widths,
                  std::span<const Vec4> colors, Vec3 eye) {
  const size_t n = points.size();
  // One point has no segment and would make n - 1 zero in the division below; short widths or
  // colors would be read past their end.
  if (n < 2 || widths.size() < n || colors.size() < n) return;
  const auto base = static_cast<uint32_t>(out.vertices.size());
  Vec3 lastSide(1.0f, 0.0f, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    // Spans both neighbours, clamped at the ends: three points give p1 - p0, p2 - p0 and p2 - p1.
    Vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    Vec3 side = glm::cross(tangent, eye - points[i]);
    // Along the line of sight (or where points repeat) keep the previous side.
    if (glm::dot(side, side) > 1e-12f) lastSide = glm::normalize(side);
    const Vec3 offset = lastSide * (widths[i] * 0.5f);
    const float v = static_cast<float>(i) / static_cast<float>(n - 1);
    out.vertices.push_back({points[i] + offset, Vec2(0.0f, v), colors[i]});
    out.vertices.push_back({points[i] - offset, Vec2(1.0f, v), colors[i]});
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    // Each point added two vertices, so point i owns base + 2i and the next one; three points give
    // 6 vertices and 12 indices.
    const uint32_t a = base + 2 * i;
    out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

void AppendSprite(BillboardBuffer& out, Vec3 center, float size, Vec4 color, Vec3 right, Vec3 up) {
  const Vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
  out.AddQuad({center - r - u, {0, 0}, color}, {center + r - u, {1, 0}, color}, {center + r + u, {1, 1}, color},
              {center - r + u, {0, 1}, color});
}

}  // namespace engine::render
