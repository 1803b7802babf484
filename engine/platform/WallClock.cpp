/*
 * Chooses between the system clock and a replacement, and works out the local zone's offset for a
 * given moment.
 */
#include "engine/platform/WallClock.h"

#include <ctime>

namespace engine::platform {

namespace {
WallClock*& Replacement() {
  static WallClock* clock = nullptr;
  return clock;
}
}  // namespace

WallClock& WallClock::Get() {
  if (WallClock* c = Replacement()) return *c;
  return SystemWallClock::Local();
}

void WallClock::Set(WallClock* clock) { Replacement() = clock; }

SystemWallClock& SystemWallClock::Local() {
  static SystemWallClock clock;
  return clock;
}

std::chrono::seconds SystemWallClock::UtcOffset(TimePoint t) const {
  // The offset is looked up for t, not for now, so dates on either side of a daylight saving
  // change can differ by an hour.
  const std::time_t when = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  if (!::localtime_r(&when, &local)) return std::chrono::seconds(0);
  return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine::platform
