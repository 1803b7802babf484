/*
 * Registers an obstacle with its World's NavSystem while it is enabled, and encloses its
 * transformed box in world-axis bounds.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

Bounds NavMeshObstacle::worldBounds() const {
  const Mat4 m = transform().localToWorldMatrix();
  Vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the x, y and z sides: 5 gives +x, -y, +z.
    const Vec3 local = center + size * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const Vec3 w = Vec3(m * Vec4(local, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return Bounds::FromMinMax(lo, hi);
}

void NavMeshObstacle::OnEnable() { world().GetOrAddSubsystem<NavSystem>().AddObstacle(*this); }
void NavMeshObstacle::OnDisable() {
  if (auto* s = world().GetSubsystem<NavSystem>()) s->RemoveObstacle(*this);
}

}  // namespace engine
