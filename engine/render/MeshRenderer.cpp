/*
 * Gives a mesh renderer's box in world space for culling and keeps the component in the
 * RenderRegistry's mesh list while it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

Bounds MeshRenderer::worldBounds() const {
  const Transform& t = transform();
  if (!mesh) return Bounds{t.position(), Vec3(0.0f)};
  const Mat4 m = t.localToWorldMatrix();
  const Bounds& b = mesh->bounds;
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  // After a rotation any corner can be the outermost, so all eight are transformed: a unit box
  // turned 45 degrees about y becomes about 1.41 wide in x and z.
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const Vec3 p = Vec3(m * Vec4(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

void MeshRenderer::OnEnable() { RenderRegistry::Add(world().GetOrAddSubsystem<RenderRegistry>().meshes, this); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(world().GetOrAddSubsystem<RenderRegistry>().meshes, this); }

void MeshRenderer::DumpFields(nlohmann::ordered_json& out) const {
  const Vec4 c = color();
  out["color"] = {c.r, c.g, c.b, c.a};
  out["tinted"] = tinted();
}

}  // namespace engine::render
