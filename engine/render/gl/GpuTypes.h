// What the GL renderer keeps on the GPU and the work lists it fills each frame.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine::render::gl {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec4 color;
};

struct Instance {
  Mat4 model;
  Vec4 color;
  Vec4 params;  // x: unlit, y: receives shadows
};

struct GpuMesh {
  std::weak_ptr<const Mesh> source;
  GLuint vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool flat = false;  // every triangle's corners share a normal: lit by the flat shaders
  // The batches this mesh is in for the camera being drawn (valid while `pass` is current).
  long long pass = -1;
  int opaqueBatch = -1, casterBatch = -1;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  bool uploaded = false;
};

// One draw of a run of instances sharing a mesh.
struct Batch {
  const GpuMesh* mesh = nullptr;
  size_t first = 0;
  size_t count = 0;
  float size = 0.0f;  // the largest extent of its renderers' world bounds
};

// A renderer's instance on its way into a batch.
struct Queued {
  int batch;
  Instance instance;
  float near = 0.0f;  // view depth of its bounds' nearest reach (opaque ones)
  size_t order = 0;   // keeps equal depths in the order the renderers came
};

struct Transparent {
  float depth;
  size_t order;  // keeps equal depths in the order the renderers came
  const GpuMesh* mesh;
  Instance instance;
};

constexpr Vec2 kPlainUv(-2.0f, -2.0f);  // see sprite.frag and ui.frag

// A UI vertex: where its picture lies (ui.frag), the batch's own texture by default.
struct UiVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
  Vec4 place{1.0f, 1.0f, 0.0f, -1.0f};
};

// Frustum planes (inward normals) from a view-projection matrix.
struct Frustum {
  std::array<Vec4, 6> planes;
  explicit Frustum(const Mat4& vp) {
    const Mat4 m = glm::transpose(vp);
    planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool Sees(const Bounds& b) const {
    for (const Vec4& p : planes)
      if (Outside(p, b)) return false;
    return true;
  }
  // Whether a box moved any distance along `dir` could enter the frustum: the shadow of a caster
  // travels along the light, so only the planes the light points away from rule it out.
  bool SeesSwept(const Bounds& b, Vec3 dir) const {
    for (const Vec4& p : planes)
      if (Outside(p, b) && glm::dot(Vec3(p), dir) <= 0.0f) return false;
    return true;
  }

 private:
  static bool Outside(const Vec4& p, const Bounds& b) {
    const float r = glm::dot(b.extents, glm::abs(Vec3(p)));
    return glm::dot(Vec3(p), b.center) + p.w < -r;
  }
};

}  // namespace engine::render::gl
