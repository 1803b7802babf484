// Axis-aligned world-space boxes, and the components that have one (colliders, renderers).
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  bool Contains(Vec3 p) const {
    return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
  }
  Vec3 ClosestPoint(Vec3 p) const { return glm::clamp(p, min(), max()); }
};

enum class BoundsKind { Collider, Renderer };

// Implemented by components that occupy space: colliders and renderers.
class BoundsSource {
 public:
  virtual ~BoundsSource() = default;
  virtual BoundsKind boundsKind() const = 0;
  virtual Bounds worldBounds() const = 0;
};

// The smallest box holding the bounds of the colliders, then the renderers, of `root` and all its
// descendants (inactive ones included); nothing if there are none.
std::optional<Bounds> CombinedBounds(const GameObject& root);

}  // namespace engine
