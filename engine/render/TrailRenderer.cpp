#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

void TrailRenderer::Sample() {
  const double now = world().time().time();
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  if (!emitting) return;
  const Vec3 p = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) points_.push_back({p, now});
}

void TrailRenderer::OnEnable() { RenderRegistry::Add(world().GetOrAddSubsystem<RenderRegistry>().trails, this); }
void TrailRenderer::OnDisable() {
  RenderRegistry::Remove(world().GetOrAddSubsystem<RenderRegistry>().trails, this);
  // A trail switched off and on again starts afresh instead of joining to where it was.
  points_.clear();
}

}  // namespace engine::render
