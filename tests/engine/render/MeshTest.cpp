/*
 * Checks generated meshes by their raw arrays, with no graphics context. Shape builders, Append
 * and FromTriangles produce positions, normals, indices and bounds, and a shared helper compares
 * the winding of each triangle with its stored normals. Winding and normals must agree because
 * they are separate data: a mesh can be lit properly and still be inside out.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

using namespace engine;
using namespace engine::render;

namespace {

struct ShapeCase {
  const char* name;
  Mesh mesh;
  Vec3 size;  // expected bounds size
};

// Every triangle's stored normal is its face normal, unit length, pointing away from the centre
// (all primitives are convex), so the renderer's culling and lighting see the outside.
void ExpectOutwardFlatNormals(const Mesh& m, Vec3 centre, const char* name) {
  // A failed ASSERT leaves this helper but not the calling test, so later shapes are still
  // checked. Equal array sizes let one index serve both positions and normals.
  ASSERT_EQ(m.positions.size(), m.normals.size()) << name;
  ASSERT_EQ(m.indices.size() % 3, 0u) << name;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    // The corner order decides this direction: counter-clockwise seen from outside gives an
    // outward normal. A triangle without area yields NaN, which fails the comparisons below.
    const Vec3 face = glm::normalize(glm::cross(b - a, c - a));
    for (int k = 0; k < 3; ++k) {
      const Vec3 n = m.normals[m.indices[i + k]];
      EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
      // 0.999 allows about 2.6 degrees, so normals smoothed across faces fail.
      EXPECT_GT(glm::dot(n, face), 0.999f) << name << " triangle " << i / 3;
    }
    EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - centre), 0.0f) << name << " triangle " << i / 3 << " faces inwards";
  }
}

TEST(MeshTest, PrimitivesHaveOutwardFlatNormalsAndTheirSize) {
  // Round shapes take a radius, so their width is twice the first argument. The capsule's 2.0 is
  // its full height, caps included.
  const ShapeCase cases[] = {
      {"box", MakeBox(Vec3(2, 1, 3)), Vec3(2, 1, 3)},
      {"sphere", MakeSphere(0.5f, 12, 8), Vec3(1, 1, 1)},
      {"capsule", MakeCapsule(0.5f, 2.0f), Vec3(1, 2, 1)},
      {"cylinder", MakeCylinder(0.25f, 3.0f, 8), Vec3(0.5f, 3, 0.5f)},
      {"cone", MakeCone(1.0f, 2.0f, 6), Vec3(2, 2, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(c.mesh.triangleCount(), 0);
    ExpectOutwardFlatNormals(c.mesh, Vec3(0.0f), c.name);
    EXPECT_NEAR(c.mesh.bounds.center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(c.mesh.bounds.center.y, 0.0f, 1e-4f);
    // Round shapes with few segments are a little narrower than their radius on some axes.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LE(c.mesh.bounds.size()[axis], c.size[axis] + 1e-4f) << "axis " << axis;
      // The six-sided cone sets the limit: across its flat sides it measures 2 * cos(30°) = 1.73
      // of 2, or 0.866.
      EXPECT_GE(c.mesh.bounds.size()[axis], c.size[axis] * 0.85f) << "axis " << axis;
    }
  }
}

TEST(MeshTest, PlaneFacesUpAndSpansItsSize) {
  const Mesh plane = MakePlane(4.0f, 6.0f);
  ASSERT_EQ(plane.triangleCount(), 2);
  for (const Vec3& n : plane.normals) EXPECT_GT(n.y, 0.999f);
  EXPECT_FLOAT_EQ(plane.bounds.size().x, 4.0f);
  EXPECT_FLOAT_EQ(plane.bounds.size().z, 6.0f);
  EXPECT_FLOAT_EQ(plane.bounds.size().y, 0.0f);
}

TEST(MeshTest, AppendMovesPartsRecolorsThemAndKeepsMirroredPartsOutward) {
  Mesh model;
  model.Append(MakeBox(), glm::translate(Mat4(1.0f), Vec3(0, 1, 0)), Vec4(1, 0, 0, 1));
  // A mirrored copy (negative scale) must not turn inside out.
  const Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(3, 0, 0)), Vec3(-1, 1, 1));
  model.Append(MakeBox(), mirrored);
  ASSERT_EQ(model.triangleCount(), 24);
  // Colours run parallel to positions, so once one part has a colour, parts without one must be
  // filled in.
  ASSERT_EQ(model.colors.size(), model.positions.size());
  EXPECT_EQ(model.colors.front(), Vec4(1, 0, 0, 1));
  EXPECT_EQ(model.colors.back(), Vec4(1.0f));  // the second box had no colour: white
  // The first box covers y 0.5 to 1.5 around x 0, the second x 2.5 to 3.5 around y 0; the bounds
  // are their union.
  EXPECT_EQ(model.bounds.min(), Vec3(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(model.bounds.max(), Vec3(3.5f, 1.5f, 0.5f));
  // Cuts out the second box for the helper, which needs a single convex shape. A box has 12
  // triangles with 3 unshared corners, so its vertices and indices both start at 36, and the
  // indices are shifted back to 0.
  Mesh second;
  second.positions.assign(model.positions.begin() + 36, model.positions.end());
  second.normals.assign(model.normals.begin() + 36, model.normals.end());
  for (size_t i = 36; i < model.indices.size(); ++i) second.indices.push_back(model.indices[i] - 36);
  ExpectOutwardFlatNormals(second, Vec3(3, 0, 0), "mirrored box");
}

TEST(MeshTest, FromTrianglesKeepsCornerColoursAndFaceNormals) {
  const Vec3 corners[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  const Vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  const Mesh m = Mesh::FromTriangles(corners, colors);
  ASSERT_EQ(m.triangleCount(), 1);
  EXPECT_EQ(m.colors[1], Vec4(0, 1, 0, 1));
  // (b - a) x (c - a) = (0,0,1) x (1,0,0) = (0,1,0): the front is up.
  EXPECT_GT(m.normals[0].y, 0.999f);
  // Without colours the array stays empty; white is filled in by Append, not here.
  const Mesh plain = Mesh::FromTriangles(corners);
  EXPECT_TRUE(plain.colors.empty());
}

TEST(MeshTest, PrimitivesAreSharedSoRenderersBatch) {
  // Compares identity, not content: two equal but separate meshes would fail.
  EXPECT_EQ(Primitive(PrimitiveShape::Sphere), Primitive(PrimitiveShape::Sphere));
  EXPECT_NE(Primitive(PrimitiveShape::Sphere), Primitive(PrimitiveShape::Box));
}

}  // namespace
