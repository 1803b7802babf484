// A polyline drawn as a flat ribbon turned to the camera: positions in world space (or in the
// object's local space), a width and a colour that blend from the first point to the last.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

class LineRenderer : public Behaviour {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Vec4 startColor{1.0f};
  Vec4 endColor{1.0f};

  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Vec4 c) { startColor = endColor = c; }
  // The points in world space.
  std::vector<Vec3> WorldPositions() const;
  // The same into `out`, reusing its storage.
  void WorldPositions(std::vector<Vec3>& out) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
