// What must hold after every frame of a run, checked by the autoplay and by runs with
// --check-invariants: counters within 0 to 99,999,999, the day within 0 to 10, the enemy count
// equal to the enemies in the run's list, no enemy, hero or soldier off the field or at NaN, at
// most one placement preview, and the save record written at the end of days 1 to 9 reading back
// as it was (day 10's end writes none: the clear follows).
#pragma once

#include <string>

#include "engine/core/Subsystem.h"

namespace engine {
class World;
}

namespace autoplay {

class InvariantChecker : public engine::Subsystem {
 public:
  explicit InvariantChecker(engine::World&) {}
  // Half the field's side: nothing of the run stands further out on x or z.
  static constexpr float kFieldHalf = 50.5f;
  static constexpr int kCounterMax = 99'999'999;
  static constexpr int kLastDay = 10;

  bool enabled = false;

  // Checks the frame just played; the first broken invariant, as "NAME: what was found", else empty.
  std::string Check(engine::World& world);

 private:
  int lastState_ = -1;
};

// `break-invariant counter|day|enemies|position|preview|save`: forces that invariant broken, so
// that a test can see the run stop on it.
void ForceBroken(engine::World& world, const std::string& which);

}  // namespace autoplay
