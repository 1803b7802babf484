// Advances every active animator once a frame, after the updates and scheduled calls, on game time.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Animator;
class World;

class AnimatorSystem : public Subsystem {
 public:
  explicit AnimatorSystem(World& world) {}

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Run(Phase phase, float dt) override;

 private:
  std::vector<Ref<Animator>> animators_;  // creation order
};

}  // namespace engine
