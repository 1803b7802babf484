// A box that cuts a hole in the navigation mesh (widened by the agents' radius) while it is enabled;
// moving it or switching it off rebuilds the tiles it touches at the next fixed step.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

namespace engine {

class NavMeshObstacle : public Behaviour {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  bool carving = true;

  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};

}  // namespace engine
