// Runs every tween of a World once a frame, after the animators, on game time (real time for
// tweens asked to run unscaled).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public Subsystem {
 public:
  explicit TweenSystem(World& world) : world_(world) {}

  void Add(std::shared_ptr<detail::TweenCore> tween);
  void Run(Phase phase, float dt) override;
  // Kills the running tweens linked to `target` (transform tweens are linked to their object);
  // with `complete` they jump to their ends first. Returns how many were killed.
  int Kill(const Tracked& target, bool complete = false);
  // Tweens still running on their own (sequences count once).
  int ActiveCount() const;

 private:
  World& world_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine
