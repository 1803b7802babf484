// Triangle meshes for the low-poly look: every triangle has its own three vertices and its face
// normal (flat shading), with optional per-vertex colours. Procedural shapes and meshes built from
// triangles or from other meshes. Plain CPU data: the renderer uploads them when it draws.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine::render {

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec4> colors;  // one per vertex, or empty for white
  std::vector<uint32_t> indices;
  Bounds bounds;  // local space

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  void RecalculateBounds();
  // Adds a triangle a, b, c whose front side is the one its normal (b - a) x (c - a) points to.
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, std::optional<Vec4> color = std::nullopt);
  // Adds `other` moved by `transform`, its vertex colours replaced by `color` when given.
  void Append(const Mesh& other, const Mat4& transform, std::optional<Vec4> color = std::nullopt);

  // A mesh from a list of triangle corners (three per triangle) with optional per-corner colours.
  static Mesh FromTriangles(std::span<const Vec3> corners, std::span<const Vec4> colors = {});
};

// Shapes centred on the origin (the plane lies in y = 0 and faces up).
Mesh MakeBox(Vec3 size = Vec3(1.0f));
Mesh MakeSphere(float radius = 0.5f, int segments = 12, int rings = 8);
// Along y; `height` includes both caps.
Mesh MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 3);
Mesh MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
// Base at y = -height/2, tip at +height/2.
Mesh MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 12);
Mesh MakePlane(float width = 10.0f, float depth = 10.0f);

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Plane };
// One shared mesh per shape in its default size, so renderers using it draw in one batch.
std::shared_ptr<const Mesh> Primitive(PrimitiveShape shape);
std::shared_ptr<const Mesh> Share(Mesh mesh);

}  // namespace engine::render
