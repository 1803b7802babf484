// The device's clock: the moment now and the local time zone's distance from universal time.
// Game code reads dates through it so that tests can put the clock anywhere and scripts can move it.
#pragma once

#include <chrono>

namespace engine::platform {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~WallClock() = default;
  virtual TimePoint Now() const = 0;
  // Local time minus universal time at the moment `t` (+9 h in Japan).
  virtual std::chrono::seconds UtcOffset(TimePoint t) const = 0;

  // The clock in use: the system's unless Set replaced it.
  static WallClock& Get();
  // Replaces the clock (tests); nullptr goes back to the system's. The caller keeps ownership.
  static void Set(WallClock* clock);
};

// The system clock and time zone, moved by `shift` (the script command `clock shift SECONDS`,
// which plays a device whose clock the player set forwards or backwards).
class SystemWallClock final : public WallClock {
 public:
  static SystemWallClock& Local();
  TimePoint Now() const override { return std::chrono::system_clock::now() + shift; }
  std::chrono::seconds UtcOffset(TimePoint t) const override;

  std::chrono::system_clock::duration shift{0};
};

// A clock that stands where it is put, in a time zone of a fixed offset (tests).
class FixedWallClock final : public WallClock {
 public:
  explicit FixedWallClock(TimePoint now = {}, std::chrono::seconds offset = std::chrono::seconds(0))
      : now(now), offset(offset) {}
  TimePoint Now() const override { return now; }
  std::chrono::seconds UtcOffset(TimePoint) const override { return offset; }

  TimePoint now;
  std::chrono::seconds offset;
};

}  // namespace engine::platform
