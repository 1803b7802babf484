// Mouse-wheel scrolling of lists: the runner queues each turn of the wheel with the pointer's
// place, and a scroll area with a ScrollWheel under the pointer glides by it over a few frames of
// real time (so a list scrolls while the game's time stands still too).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

namespace engine {
class World;
}

namespace engine::ui {

// A turn of `notches` (positive: away from the user, towards the top of a list) at a screen point.
void QueueWheel(Vec2 screenPoint, float notches);

// Lets the wheel scroll the ScrollRect on the same object.
class ScrollWheel : public Behaviour {
 public:
  float unitsPerNotch = 90.0f;  // canvas units
  float glideSeconds = 0.12f;   // time to cover most of a turn

  void Awake() override;
  // Screen pixels still to scroll (positive: towards the top).
  float pending() const { return pending_; }

 private:
  friend class ScrollWheelSystem;
  float pending_ = 0.0f;
};

class ScrollWheelSystem : public Subsystem {
 public:
  explicit ScrollWheelSystem(World& world) : world_(world) {}
  void Run(Phase phase, float dt) override;

 private:
  World& world_;
};

}  // namespace engine::ui
