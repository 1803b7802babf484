/*
 * Builds triangle meshes on the CPU, by hand, from other meshes or as ready shapes. The shape
 * makers describe box corners or a profile of (radius, y) points, pass quads to helpers that fix
 * the winding, and end in AddTriangle, which writes three new vertices with one face normal.
 * AddTriangle leaves the bounds alone, so code that calls it must call RecalculateBounds when
 * done; Append does so itself. Primitive keeps one shared copy of each shape it has been asked
 * for.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <functional>
#include <mutex>

namespace engine::render {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle turned so that its front faces away from `inside` (all shapes here are convex).
void AddOutward(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  const Vec3 n = glm::cross(b - a, c - a);
  // The squared length of the cross product is four times the squared area, so triangles below
  // about 5e-7 square units are dropped.
  if (glm::dot(n, n) < 1e-12f) return;  // degenerate (poles of a sphere)
  // The vector from `inside` to the triangle's centre points outwards; a normal against it means
  // the corners run the wrong way, and swapping two reverses them.
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
  m.AddTriangle(a, b, c);
}

// The corners must go round the quad's edge, in either direction: it is cut along a-c and each
// half finds its own winding.
void AddQuadOutward(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
  AddOutward(m, a, b, c, inside);
  AddOutward(m, a, c, d, inside);
}

// A surface of revolution around y from a profile of (radius, y) points, top to bottom.
Mesh Revolve(std::span<const Vec2> profile, int segments) {
  Mesh m;
  segments = std::max(segments, 3);
  auto at = [&](Vec2 p, int s) {
    // The modulo makes the last column use angle 0 again, so with 12 segments column 12 equals
    // column 0 exactly and the seam has no crack.
    const float t = 2.0f * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
    return Vec3(p.x * std::sin(t), p.y, p.x * std::cos(t));
  };
  // The middle of the axis serves as the inside point, so the profile must not be empty.
  const Vec3 inside(0.0f, (profile.front().y + profile.back().y) * 0.5f, 0.0f);
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < segments; ++s)
      AddQuadOutward(m, at(profile[i], s), at(profile[i], s + 1), at(profile[i + 1], s + 1), at(profile[i + 1], s),
                     inside);
  }
  m.RecalculateBounds();
  return m;
}

}  // namespace

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c, std::optional<Vec4> color) {
  Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // A triangle without area gets kUp, since dividing by a zero length would put NaN into the
  // normals.
  n = len > 0.0f ? n / len : kUp;
  if (color && colors.size() != positions.size()) colors.resize(positions.size(), Vec4(1.0f));
  const auto base = static_cast<uint32_t>(positions.size());
  for (const Vec3& p : {a, b, c}) {
    positions.push_back(p);
    normals.push_back(n);
    if (color)
      colors.push_back(*color);
    else if (!colors.empty())
      colors.push_back(Vec4(1.0f));
  }
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

// `other` must be a different mesh, because its arrays are read while these grow. The transform
// must be invertible for the normals to come out finite.
void Mesh::Append(const Mesh& other, const Mat4& transform, std::optional<Vec4> color) {
  const bool wantColors = color || !other.colors.empty() || !colors.empty();
  if (wantColors && colors.size() != positions.size()) colors.resize(positions.size(), Vec4(1.0f));
  // The inverse transpose keeps normals at right angles to their faces under uneven scale:
  // stretching x by 2 halves the normal's x before it is normalized.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform turns triangles inside out: swap two corners to keep the front outside.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  // The indices of `other` count from its own first vertex; with 6 vertices here already, its
  // index 0 becomes 6.
  const auto base = static_cast<uint32_t>(positions.size());
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
    normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
    if (wantColors) colors.push_back(color ? *color : (other.colors.empty() ? Vec4(1.0f) : other.colors[i]));
  }
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
    if (mirrored) std::swap(b, c);
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
  RecalculateBounds();
}

Mesh Mesh::FromTriangles(std::span<const Vec3> corners, std::span<const Vec4> cornerColors) {
  Mesh m;
  const bool colored = cornerColors.size() >= corners.size();
  // Corners left over after the last full three are ignored: 7 corners give 2 triangles.
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    m.AddTriangle(corners[i], corners[i + 1], corners[i + 2]);
    if (colored)
      for (size_t k = 0; k < 3; ++k) m.colors.push_back(cornerColors[i + k]);
  }
  m.RecalculateBounds();
  return m;
}

Mesh MakeBox(Vec3 size) {
  Mesh m;
  const Vec3 h = size * 0.5f;
  std::array<Vec3, 8> c;
  // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i) c[i] = Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) AddQuadOutward(m, c[f[0]], c[f[1]], c[f[2]], c[f[3]], Vec3(0.0f));
  m.RecalculateBounds();
  return m;
}

Mesh MakeSphere(float radius, int segments, int rings) {
  rings = std::max(rings, 2);
  std::vector<Vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    // phi runs from the top pole (0) to the bottom one (pi); 8 rings give 9 profile points, with
    // the equator at r = 4.
    const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
    profile.emplace_back(radius * std::sin(phi), radius * std::cos(phi));
  }
  return Revolve(profile, segments);
}

Mesh MakeCapsule(float radius, float height, int segments, int capRings) {
  capRings = std::max(capRings, 1);
  // Half the straight part: radius 0.5 and height 2 give 0.5, which puts the cap tops at y = 1 and
  // -1. A height below twice the radius gives 0, and the shape becomes a sphere.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<Vec2> profile;
  for (int r = 0; r <= capRings; ++r) {
    const float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
    profile.emplace_back(radius * std::sin(phi), half + radius * std::cos(phi));
  }
  // Both caps include their equator, so the strip between the two loops' points forms the straight
  // wall.
  for (int r = 0; r <= capRings; ++r) {
    const float phi = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
    profile.emplace_back(radius * std::sin(phi), -half + radius * std::cos(phi));
  }
  return Revolve(profile, segments);
}

Mesh MakeCylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  const Vec2 profile[] = {{0.0f, h}, {radius, h}, {radius, -h}, {0.0f, -h}};
  return Revolve(profile, segments);
}

Mesh MakeCone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  const Vec2 profile[] = {{0.0f, h}, {radius, -h}, {0.0f, -h}};
  return Revolve(profile, segments);
}

Mesh MakePlane(float width, float depth) {
  Mesh m;
  const float x = width * 0.5f, z = depth * 0.5f;
  // A point under the plane counts as inside, which turns both triangles upwards.
  const Vec3 below(0.0f, -1.0f, 0.0f);
  AddQuadOutward(m, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, below);
  m.RecalculateBounds();
  return m;
}

std::shared_ptr<const Mesh> Primitive(PrimitiveShape shape) {
  static std::mutex mutex;
  static std::array<std::shared_ptr<const Mesh>, 6> cache;
  // The lock is held while a shape is built, so two threads asking for the same one get the same
  // mesh. The cache is indexed by the enum's value, so a new shape needs a larger array.
  std::lock_guard lock(mutex);
  auto& slot = cache[static_cast<size_t>(shape)];
  if (!slot) {
    switch (shape) {
      case PrimitiveShape::Box:
        slot = Share(MakeBox());
        break;
      case PrimitiveShape::Sphere:
        slot = Share(MakeSphere());
        break;
      case PrimitiveShape::Capsule:
        slot = Share(MakeCapsule());
        break;
      case PrimitiveShape::Cylinder:
        slot = Share(MakeCylinder());
        break;
      case PrimitiveShape::Cone:
        slot = Share(MakeCone());
        break;
      case PrimitiveShape::Plane:
        slot = Share(MakePlane());
        break;
    }
  }
  return slot;
}

// The mesh is const from here on: the renderer uploads it once and would not notice a later
// change.
std::shared_ptr<const Mesh> Share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

}  // namespace engine::render
