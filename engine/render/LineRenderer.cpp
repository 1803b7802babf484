/*
 * Turns a line's stored points into world space for the renderer to draw, and keeps the component
 * listed in the world's RenderRegistry while it is enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

std::vector<Vec3> LineRenderer::WorldPositions() const {
  std::vector<Vec3> out;
  WorldPositions(out);
  return out;
}

void LineRenderer::WorldPositions(std::vector<Vec3>& out) const {
  out.assign(positions.begin(), positions.end());
  if (!useWorldSpace) {
    const Mat4 m = transform().localToWorldMatrix();
    for (Vec3& p : out) p = Vec3(m * Vec4(p, 1.0f));
  }
  // Closing happens after the transform, so 4 points give 5; 2 points stay open, as closing them
  // would only retrace the segment.
  if (loop && out.size() > 2) out.push_back(out.front());
}

void LineRenderer::OnEnable() { RenderRegistry::Add(world().GetOrAddSubsystem<RenderRegistry>().lines, this); }
void LineRenderer::OnDisable() { RenderRegistry::Remove(world().GetOrAddSubsystem<RenderRegistry>().lines, this); }

}  // namespace engine::render
