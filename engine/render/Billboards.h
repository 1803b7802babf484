// Camera-facing geometry built on the CPU each frame: ribbons for lines and trails, quads for
// particles and 3D text. Triangles in world space; the renderer uploads and draws them.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

struct BillboardVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

struct BillboardBuffer {
  std::vector<BillboardVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A quad from four corners in order around it.
  void AddQuad(const BillboardVertex& a, const BillboardVertex& b, const BillboardVertex& c, const BillboardVertex& d);
};

// A strip through `points`, each point `widths[i]` wide and coloured `colors[i]`, turned so that
// its flat side faces `eye`.
void AppendRibbon(BillboardBuffer& out, std::span<const Vec3> points, std::span<const float> widths,
                  std::span<const Vec4> colors, Vec3 eye);

// A square of side `size` around `center` in the plane of `right` and `up`.
void AppendSprite(BillboardBuffer& out, Vec3 center, float size, Vec4 color, Vec3 right, Vec3 up);

}  // namespace engine::render
